// Building a stand-alone game: a template executable (the program itself), stripped of whatever it
// carries appended, followed by the project stream with its trailer and a block of extra pictures
// with its trailer (data/AppendedData.h has the layout), with the project's icon put into the
// executable's icon resource.
//
// The built file is assembled in memory and written through a temporary file beside the
// destination, renamed over it only when complete: a failed build leaves an existing destination
// as it was. A destination that is the template itself is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mosaro {

class TMosaroProject2;
class TStream;

// One picture record {3242, D, new puzzle-picture ID, itPicture, format, D bytes} from an image
// file, loaded with its format's picture class and saved again with that class (JPEG files keep
// their bytes). The class's error travels on for a file it cannot read.
void WriteBMPRecord(const TMosaroProject2& project, const std::filesystem::path& fileName, TStream& dest);
void WriteJPEGRecord(const TMosaroProject2& project, const std::filesystem::path& fileName, TStream& dest);
void WriteGIFRecord(const TMosaroProject2& project, const std::filesystem::path& fileName, TStream& dest);

// The records of the files whose extension is ".bmp", ".jpg" or ".gif" (in any case; other files
// are passed over), then the end record {3241, 0}.
void WritePictureRecords(const TMosaroProject2& project, TStream& dest, const std::vector<std::filesystem::path>& fileNames);

// The template's executable image, without its appended blocks, written to Dest. A template
// without a project trailer is copied whole; one whose trailers do not fit the file raises
// EExecDataError "Invalid data.".
void StripAppendedData(const std::filesystem::path& templateName, TStream& dest);

// The bytes of a built game: the stripped template, the whole project stream (from its start) with
// its trailer, then the whole extra stream. Empty when the project stream is empty.
std::vector<uint8_t> AssembleStandaloneExe(const std::filesystem::path& templateName, TStream& projectStream,
                                           TStream& extraStream);

// Writes a built game to DestName. False, with nothing written, when the project stream is
// empty. EFCreateError when DestName is the template.
bool WriteStandaloneExe(const std::filesystem::path& templateName, const std::filesystem::path& destName,
                        TStream& projectStream, TStream& extraStream);

// The whole build: the extra-pictures block of FileNames with its trailer, the game written to
// DestName, with the project's icon (when it has one) as icon 1 of the executable. The icon is
// put in before the file is written, so an icon that does not fit leaves no file behind.
// Returns false (nothing written) when the project stream is empty.
bool BuildStandaloneExe(TStream& projectStream, const TMosaroProject2& project,
                        const std::vector<std::filesystem::path>& fileNames, const std::filesystem::path& destName,
                        const std::filesystem::path& templateName);

}  // namespace mosaro
