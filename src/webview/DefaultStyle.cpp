/*
 * Holds a style sheet as one raw string, so a C++ comment written inside it would become part of
 * the CSS.
 */
#include "webview/DefaultStyle.h"

namespace m3 {

// CSS displays an element inline unless told otherwise, so head, style, script and title need
// display: none to keep their text off the page. Margins in em follow the element's own font size:
// inside 16 px text, h1 is 32 px and its margins 0.67 times that, about 21 px.
const char* const kDefaultPageStyle = R"css(
html { display: block; }
head, style, script, title, meta, link { display: none; }
body { display: block; margin: 8px; }
div, p, section, header, footer, main, article, nav, aside, center, ul, ol, h1, h2, h3, h4,
h5, h6, blockquote, form, hr { display: block; }
p { margin-top: 1em; margin-bottom: 1em; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4, h5, h6 { font-weight: bold; margin-top: 1.33em; margin-bottom: 1.33em; }
b, strong { display: inline; font-weight: bold; }
i, em { display: inline; font-style: italic; }
span, a, small, big { display: inline; }
small { font-size: 0.83em; }
a { color: #0645ad; text-decoration: underline; }
ul, ol { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
img { display: inline-block; }
br { display: block; }
hr { border-top: 1px solid #999999; margin: 0.5em 0; }
center { text-align: center; }
table { display: table; border-spacing: 2px; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
th { font-weight: bold; text-align: center; }
)css";

}  // namespace m3
