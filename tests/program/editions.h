#pragma once
// Every edition of the program.

namespace program_tests {

inline const char* const kEditions[] = {"XA", "GV", "VK", "QM", "IR", "OZ", "OJ", "WU",
                                        "QR", "AT", "DQ", "UE", "TL", "YB", "EH", "JQ"};

} // namespace program_tests
