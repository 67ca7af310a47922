// The optimiser on an inline Script program: the input is the program text of
// a Script wired to sensors, to a Transform and a Switch, and also copied into
// two instances of a prototype, so that the script simulation, the bridge to
// the world and the script optimiser all run on it.

#include <cstdint>
#include <string>

#include "SceneslimFuzzSupport.h"

namespace {

// The Script's own fields but those its prototype copy connects by IS; the
// program may define a function for each eventIn.
const char kScriptFields[] =
    "  eventIn SFBool active eventIn SFVec3f position eventIn MFNode add\n"
    "  eventOut SFInt32 pick eventOut SFBool on eventOut SFTime start eventOut MFNode kids\n"
    "  field MFFloat numbers [ 1 2 3 ] field SFInt32 count 0 field SFBool flag FALSE\n"
    "  field SFString text \"a\" field SFRotation turn 0 1 0 0\n";

// The program inside a VRML string: quotes and backslashes escaped.
std::string quoted(const std::string& program) {
    std::string out = "\"javascript:";
    for (char c : program) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string worldAround(const std::string& program) {
    std::string url = quoted(program);
    return std::string("#VRML V2.0 utf8\n") +
           "PROTO Q [ eventIn SFFloat fraction eventIn SFTime tick eventOut SFVec3f move ] {\n"
           "  DEF X2 Transform { children Shape { geometry Box {} } }\n"
           "  Script {\n" +
           kScriptFields +
           "  eventIn SFFloat fraction IS fraction eventIn SFTime tick IS tick\n"
           "  eventOut SFVec3f move IS move field SFNode node USE X2\n"
           "  directOutput TRUE url " +
           url +
           "\n  }\n}\n"
           "DEF T TimeSensor { loop TRUE }\n"
           "DEF K TouchSensor {}\n"
           "DEF P ProximitySensor { size 10 10 10 }\n"
           "DEF X Transform { children Shape { geometry Sphere {} } }\n"
           "DEF W Switch { choice [ Shape { geometry Box {} } Shape { geometry Cone {} } ] }\n"
           "DEF G Group {}\n"
           "DEF S Script {\n" +
           kScriptFields +
           "  eventIn SFTime tick eventIn SFFloat fraction eventOut SFVec3f move\n"
           "  field SFNode node USE X\n"
           "  directOutput TRUE url " +
           url +
           "\n}\n"
           "DEF Q1 Q {} DEF Q2 Q {}\n"
           "ROUTE T.cycleTime TO S.tick ROUTE T.fraction_changed TO S.fraction\n"
           "ROUTE K.isActive TO S.active ROUTE P.position_changed TO S.position\n"
           "ROUTE S.move TO X.set_translation ROUTE S.pick TO W.set_whichChoice\n"
           "ROUTE S.on TO T.set_enabled ROUTE S.start TO T.set_startTime\n"
           "ROUTE S.kids TO G.addChildren\n"
           "ROUTE T.fraction_changed TO Q1.fraction ROUTE T.cycleTime TO Q2.tick\n"
           "ROUTE Q1.move TO X.set_translation\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxScriptBytes) return 0;
    std::string world = worldAround(std::string(reinterpret_cast<const char*>(data), size));
    for (bool lenient : {false, true}) optimiseWorld(world, lenient);
    return 0;
}
