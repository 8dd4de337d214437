// Lines of words as sentences to be spoken: a screen's rows break where the
// screen is full, not where a sentence ends, so a row that stops mid-sentence
// runs on into the next, and every other line ends as a sentence does.
#pragma once

#include <string>
#include <string_view>

namespace minas {

// `lines` (UTF-8, each ended by '\n') as one text. Rows of a screen
// (`rows`): a line ending in a comma or a semicolon, or in no stop before
// one that starts in lower case, goes on with a space. Any other line ends
// in a full stop unless it already ends in a pause ('.', '!', '?', ':', ';').
std::string spokenSentences(std::string_view lines, bool rows);

}  // namespace minas
