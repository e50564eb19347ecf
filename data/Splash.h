// The splash picture shown while a game starts: the bytes of a JPEG file, stored in the project
// as a small chunk stream {u32 tag, u32 size, size bytes} closed by an end chunk of size 0.
#pragma once

#include <string>

#include "classlib/Persistent.h"
#include "classlib/Streams.h"

namespace mosaro {

class TSplash : public TPersistent {
public:
    TSplash() = default;
    std::string ClassName() const override { return "TSplash"; }

    TMemoryStream& Data() { return data_; }
    const TMemoryStream& Data() const { return data_; }
    // True when Data holds no bytes.
    bool Empty() const { return data_.Bytes().empty(); }

    void SaveToStream(TStream& stream) const;
    // Reads from the start of Stream; chunks other than the picture's are passed over.
    void LoadFromStream(TStream& stream);

    // From a TBitmap: its pixels compressed as JPEG at the picture class's default quality;
    // from a TJPEGImage: its bytes.
    void Assign(const TPersistent& source) override;

protected:
    // To a TBitmap or a TJPEGImage: the picture decoded from Data. An empty splash leaves them
    // as they are.
    void AssignTo(TPersistent& dest) const override;

private:
    TMemoryStream data_;
};

}  // namespace mosaro
