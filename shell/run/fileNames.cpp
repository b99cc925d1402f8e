// fileNames.cpp: stage names made safe for file names.
#include "fileNames.h"

std::string safeFileName(const std::string &name)
{
    std::string safe;
    for (char c : name) {
        unsigned char byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above are kept as they are, so UTF-8 letters survive whole; "a.b/c"
        // becomes "a_b_c".
        bool keep = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
        safe += keep ? c : '_';
    }
    // An empty name gives "_", so the result can always begin a file name.
    return safe.empty() ? "_" : safe;
}
