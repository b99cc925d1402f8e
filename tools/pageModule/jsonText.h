// jsonText.h: a text as a JSON string, for the replies of the author's page's wasm
// module: quotes, backslashes and control bytes escaped; other bytes as they are (the
// page decodes the whole reply as UTF-8, replacing what is not).
#pragma once

#include <string>

#include "stageFormat/escapedBytes.h"

inline std::string jsonText(const std::string &text)
{
    return '"' + escapedBytes(text, {.quotes = true, .json = true}) + '"';
}
