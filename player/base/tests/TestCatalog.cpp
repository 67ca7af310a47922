// A message catalogue whose texts try the log's formatter, for the log tests.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) const char* playerlangMessage(uint32_t id) {
    switch (id) {
        case 0x40000001: return "%2!x! then %1";
        case 0x40000002: return "count %1!d!";
        case 0x40000003: return "%1 and %3";
        case 0x40000004: return "bad %1!n!";
        case 0x40000005: return "100%% sure%0 not shown";
        case 0x40000006: return "%1!99999999d!";
        case 0x40000007: return "r=%.1f";
        case 0x40000008: return "r=%s";
        case 0x40000009: return "";
        case 0x4000000A: return "unterminated %1!d";
        default: return nullptr;
    }
}
