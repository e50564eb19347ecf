// mosaro-dev script dump FILE: prints a parameter, script-item, action or action-group stream.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "classlib/ByteReader.h"
#include "classlib/Streams.h"
#include "data/ScriptAction.h"
#include "tools/mosaro-dev/Command.h"

namespace mosaro::dev {
namespace {

// Wraps the text in double quotes, puts a backslash before quotes and backslashes, and writes
// bytes outside 0x20..0x7E as \xHH. For example, a"b followed by a newline gives "a\"b\x0A". Bytes
// are read as unsigned char, so 0x80 and up print as two hex digits rather than as a negative
// value.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void PrintParameters(const TScriptParameter& p, int indent) {
    // A parameter is shown as an integer if IntegerAt yields one, otherwise as a string, otherwise
    // as its type and raw bytes in hex.
    for (int i = 0; i < p.Count(); ++i) {
        const TScriptParamRecord& r = *p.GetItem(i);
        std::printf("%*sparameter %d: ", indent, "", i);
        if (auto v = p.IntegerAt(i)) {
            std::printf("integer %d\n", *v);
        } else if (auto s = p.StringAt(i)) {
            std::printf("string %s\n", Quoted(*s).c_str());
        } else {
            std::printf("type %u, %u bytes:", r.ParamType, r.Size());
            for (uint8_t b : r.Data) std::printf(" %02X", b);
            std::printf("\n");
        }
    }
}

// Items, actions and groups nest: a group prints its actions at indent 2, their items at 4 and
// those items' parameters at 6.
void PrintItem(const TScriptItem& item, int indent) {
    std::printf("%*sscript item: action %d, %d parameter(s)\n", indent, "", item.ID(), item.Parameter().Count());
    PrintParameters(item.Parameter(), indent + 2);
}

void PrintAction(const TActionItem& action, int indent) {
    std::printf("%*saction %d %s: %d script item(s)\n", indent, "", action.ID(), Quoted(action.Caption()).c_str(),
                action.ScriptCount());
    for (int i = 0; i < action.ScriptCount(); ++i) PrintItem(*action.GetScript(i), indent + 2);
}

int Dump(const Args& args) {
    if (args.size() != 2 || args[0] != "dump") throw std::invalid_argument("usage: script dump FILE");
    TMemoryStream stream;
    stream.LoadFromFile(args[1]);
    // The first 32-bit value is read through a separate reader over the bytes, in its own scope,
    // and then the whole stream goes to the matching loader.
    uint32_t magic = 0;
    {
        ByteReader peek(stream.Bytes());
        magic = peek.U32();
    }
    // The magic value picks which loader reads the stream; any other value is refused, and the
    // error shows that value in decimal.
    switch (magic) {
        case 0xDEEDEE: {
            TScriptParameter p;
            p.LoadFromStream(stream);
            std::printf("parameter list: %d parameter(s)\n", p.Count());
            PrintParameters(p, 2);
            break;
        }
        case 0xBEEBEE: {
            TScriptItem item;
            item.LoadFromStream(stream);
            PrintItem(item, 0);
            break;
        }
        case 0xAEEAEE: {
            TActionItem action;
            action.LoadFromStream(stream);
            PrintAction(action, 0);
            break;
        }
        case 0xCEECEE: {
            TActionGroup group;
            group.LoadFromStream(stream);
            std::printf("action group %s: %d action(s)\n", Quoted(group.Caption()).c_str(), group.ActionCount());
            for (int i = 0; i < group.ActionCount(); ++i) PrintAction(*group.GetAction(i), 2);
            break;
        }
        default: throw std::runtime_error("not a script stream (magic " + std::to_string(magic) + ")");
    }
    // Leftover bytes are reported but do not make the command fail.
    if (stream.Position() != stream.Size())
        std::printf("(%lld byte(s) after the end record)\n", static_cast<long long>(stream.Size() - stream.Position()));
    return 0;
}

MOSARO_DEV_COMMAND("script", "script dump FILE", Dump);

}  // namespace
}  // namespace mosaro::dev
