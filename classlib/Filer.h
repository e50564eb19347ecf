// Filing the properties an object defines beyond its ordinary fields (TPersistent::
// DefineProperties): a writer stores each binary property the object says it has data for as a
// record {name: u8 length and characters, value type 0x0A (binary), u32 size, bytes}, and closes
// the list with an empty name; a reader hands each record's bytes to the property of that name.
// The object being filed may be compared with an ancestor (the same object as stored before), so
// that only what differs is written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "classlib/Exceptions.h"

namespace mosaro {

class TPersistent;
class TStream;

MOSARO_EXCEPTION(EFilerError, EStreamError);

class TFiler {
public:
    using TStreamProc = std::function<void(TStream& stream)>;
    static constexpr uint8_t kBinaryValue = 0x0A;

    virtual ~TFiler() = default;
    // The object the one being filed is compared with, nullptr when none.
    const TPersistent* Ancestor() const { return ancestor_; }
    // A property stored as bytes: ReadData takes them, WriteData makes them; HasData says whether
    // the object has anything to store.
    virtual void DefineBinaryProperty(const std::string& name, TStreamProc readData, TStreamProc writeData,
                                      bool hasData) = 0;

protected:
    explicit TFiler(const TPersistent* ancestor = nullptr) : ancestor_(ancestor) {}

private:
    const TPersistent* ancestor_;
};

class TWriter final : public TFiler {
public:
    explicit TWriter(TStream& stream, const TPersistent* ancestor = nullptr) : TFiler(ancestor), stream_(stream) {}
    // Writes the properties Instance defines that have data, then the end of the list.
    void WriteProperties(const TPersistent& instance);
    void DefineBinaryProperty(const std::string& name, TStreamProc readData, TStreamProc writeData,
                              bool hasData) override;

private:
    TStream& stream_;
};

class TReader final : public TFiler {
public:
    explicit TReader(TStream& stream) : stream_(stream) {}
    // Reads records up to the end of the list into the properties Instance defines. A record for a
    // property Instance does not define raises EFilerError "Property NAME does not exist"; a
    // record that is not binary, or longer than the stream, raises EReadError.
    void ReadProperties(TPersistent& instance);
    void DefineBinaryProperty(const std::string& name, TStreamProc readData, TStreamProc writeData,
                              bool hasData) override;

private:
    TStream& stream_;
    std::string wanted_;
    TStreamProc found_;
};

}  // namespace mosaro
