// Exception base of the whole program and the stock exceptions of the class library.
//
// Each unit raises its own exception class carrying a fixed English message. A unit declares its
// class with MOSARO_EXCEPTION(EUnitError, Exception) and throws EUnitError("message").
#pragma once

#include <stdexcept>
#include <string>

namespace mosaro {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

#define MOSARO_EXCEPTION(Name, Base)                                                               \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    }

MOSARO_EXCEPTION(EStreamError, Exception);
MOSARO_EXCEPTION(EReadError, EStreamError);   // "Stream read error"
MOSARO_EXCEPTION(EWriteError, EStreamError);  // "Stream write error"
MOSARO_EXCEPTION(EFOpenError, EStreamError);
MOSARO_EXCEPTION(EFCreateError, EStreamError);
MOSARO_EXCEPTION(EInOutError, Exception);
MOSARO_EXCEPTION(EConvertError, Exception);
MOSARO_EXCEPTION(EListError, Exception);
MOSARO_EXCEPTION(EOutOfResources, Exception);

inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kStreamWriteError = "Stream write error";

}  // namespace mosaro
