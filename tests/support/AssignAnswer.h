// What Dest.Assign(Source) answers: "" when Dest takes Source, else the text of the conversion
// error it raises ("Cannot assign a X to a Y").
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "classlib/Persistent.h"

namespace mosaro {

inline std::string AssignAnswer(TPersistent& dest, const TPersistent& source) {
    try {
        dest.Assign(source);
        return {};
    } catch (const EConvertError& e) {
        return e.what();
    }
}

// One row of a table of Assign cases: Dest.Assign(Source) answers Answer.
struct TAssignCase {
    const char* Name;
    TPersistent& Dest;
    const TPersistent& Source;
    std::string Answer;
};

inline void ExpectAssignAnswers(std::initializer_list<TAssignCase> cases) {
    for (const TAssignCase& c : cases) EXPECT_EQ(AssignAnswer(c.Dest, c.Source), c.Answer) << c.Name;
}

}  // namespace mosaro
