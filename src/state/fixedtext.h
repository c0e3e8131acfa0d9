// A text of exactly 15 characters: longer texts are cut, shorter ones filled with blanks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pelno {

class FixedText {
  public:
    static constexpr std::size_t kLength = 15;

    // Holds no name at first: 15 zero characters.
    FixedText() = default;
    explicit FixedText(std::string_view text) { assign(text); }

    void assign(std::string_view text);
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    // All 15 characters, as stored.
    std::string str() const { return std::string(chars_.data(), kLength); }
    // Without the blanks (and zero characters) that fill it.
    std::string trimmed() const;

    const std::array<char, kLength>& chars() const { return chars_; }
    std::array<char, kLength>& chars() { return chars_; }

    bool operator==(const FixedText&) const = default;

  private:
    std::array<char, kLength> chars_{};
};

}  // namespace pelno
