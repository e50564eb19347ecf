// A project's menu tree written as text, one record a line, for the developer tool and the tests
// that make projects:
//
//     ID|PARENT|BYTE|CAPTION|VISIBLE|CODE[|PARAMETER]
//
// ID is the record's id (not 0, unique), PARENT the id of a record on an earlier line (0 for the
// top level), BYTE the menu byte (0 the menu bar, 1 the popup menu), CAPTION the caption (also
// the record's name; "-" is a separator), VISIBLE 0 or 1, CODE the script item's action code, and
// PARAMETER, when given, its one parameter: "i:N" an integer, "s:TEXT" a string (the rest of the
// line). Blank lines and lines starting with '#' are skipped.
#pragma once

#include <string>

#include "classlib/Exceptions.h"
#include "data/ProjectData.h"

namespace mosaro {

// "line N: what is wrong", N counted from 1.
MOSARO_EXCEPTION(EMenuLinesError, Exception);

TMenuTree ParseMenuLines(const std::string& Text);

// Adds to Item the parameter written as "i:N" (a 32-bit integer) or "s:TEXT" (a string, the rest
// of the text). Returns what is wrong with Text (adding nothing), or "" when it was added.
std::string AddLineParameter(TScriptItem& Item, const std::string& Text);

}  // namespace mosaro
