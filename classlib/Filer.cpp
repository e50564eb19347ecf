/*
 * Writes and reads an object's binary properties by letting the object name them. TWriter and
 * TReader both call TPersistent::DefineProperties, which calls back DefineBinaryProperty once for
 * each property. The writer turns each callback into a record on the stream at once. The reader
 * reads one record, sets the wanted name, and calls DefineProperties again so that the callback
 * with that name hands over its reader.
 */
#include "classlib/Filer.h"

#include "classlib/ByteReader.h"
#include "classlib/Persistent.h"
#include "classlib/Streams.h"

namespace mosaro {

void TWriter::WriteProperties(const TPersistent& instance) {
    // Defining the properties only hands out the object's writers; writing changes nothing.
    const_cast<TPersistent&>(instance).DefineProperties(*this);
    // A zero name length marks the end of the list for ReadProperties.
    const uint8_t end = 0;
    stream_.WriteBuffer(&end, 1);
}

void TWriter::DefineBinaryProperty(const std::string& name, TStreamProc, TStreamProc writeData, bool hasData) {
    // The name's length is stored in one byte, so names over 255 characters are not written, and
    // neither are empty ones, which would read as the end of the list.
    if (!hasData || !writeData || name.empty() || name.size() > 255) return;
    TMemoryStream data;
    writeData(data);
    // The record is built in memory and written whole, so a writeData that throws leaves nothing
    // on the stream.
    ByteWriter record;
    record.U8(static_cast<uint8_t>(name.size()));
    record.Bytes(name.data(), name.size());
    record.U8(kBinaryValue);
    record.U32(static_cast<uint32_t>(data.Size()));
    record.Bytes(data.Bytes());
    record.WriteTo(stream_);
}

void TReader::ReadProperties(TPersistent& instance) {
    // ByteReader counts from where it started, so once the end mark is read the stream's position
    // is set to Start plus what it consumed.
    const int64_t start = stream_.Position();
    ByteReader reader(stream_);
    for (;;) {
        const uint8_t length = reader.U8();
        if (length == 0) break;
        std::vector<uint8_t> name = reader.Bytes(length);
        if (reader.U8() != kBinaryValue) ByteReader::Fail();
        TMemoryStream data(reader.Bytes(reader.Length()));
        wanted_.assign(name.begin(), name.end());
        found_ = nullptr;
        instance.DefineProperties(*this);
        if (!found_) throw EFilerError("Property " + wanted_ + " does not exist");
        found_(data);
    }
    stream_.SetPosition(start + static_cast<int64_t>(reader.Position()));
}

void TReader::DefineBinaryProperty(const std::string& name, TStreamProc readData, TStreamProc, bool) {
    if (name == wanted_) found_ = std::move(readData);
}

}  // namespace mosaro
