// Help pages and What's This texts are text: nothing that a page names (a picture, a style sheet, another
// file, anything on a network) is ever loaded for them.
#pragma once

namespace pelno {

// Makes every rich text of the program refuse outside resources, with one line on standard error for each
// one refused. Call it before any rich text is shown; calling it again does nothing.
void keepRichTextToItself();

}  // namespace pelno
