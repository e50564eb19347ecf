// mosaro-dev exe: builds a stand-alone game from a template executable and a project file, or
// prints what an executable carries (appended blocks, resource section, icon images).
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Streams.h"
#include "data/AppendedData.h"
#include "data/ExeBuilder.h"
#include "data/ExeIcon.h"
#include "data/ExtImages.h"
#include "data/Project.h"
#include "tools/mosaro-dev/Command.h"

namespace mosaro::dev {
namespace {

// Used both in the usage error and in the command's registration.
constexpr const char* kUsage =
    "exe build TEMPLATE PROJECT OUT [--picture P]... [--icon ICO] | exe info FILE";

// args[0] is "build", and the template, project and output come next. Only "--picture P" and
// "--icon ICO" pairs may follow: pictures accumulate, the last icon wins, and anything else,
// including a flag with no value, throws.
int Build(const Args& args) {
    if (args.size() < 4) throw std::invalid_argument(std::string("usage: ") + kUsage);
    const std::string templateName = args[1];
    // The project bytes are read once. The same stream both loads the project and goes to
    // BuildStandaloneExe.
    TMemoryStream projectStream(ReadFileBytes(args[2]));
    const std::string out = args[3];
    std::vector<std::filesystem::path> pictures;
    std::string icon;
    for (std::size_t i = 4; i < args.size(); ++i) {
        if ((args[i] == "--picture" || args[i] == "--icon") && i + 1 < args.size()) {
            if (args[i] == "--picture") {
                pictures.emplace_back(args[i + 1]);
            } else {
                icon = args[i + 1];
            }
            ++i;
        } else {
            throw std::invalid_argument("unknown argument: " + args[i]);
        }
    }
    TMosaroProject2 project;
    project.LoadFromBytes(projectStream.Bytes());
    // The icon is loaded after the project, so it replaces the project's own icon.
    if (!icon.empty()) project.Icon.LoadFromFile(icon);
    if (!BuildStandaloneExe(projectStream, project, pictures, out, templateName)) {
        std::fprintf(stderr, "the project file is empty: nothing built\n");
        // An empty project gives exit code 1, distinct from thrown errors.
        return 1;
    }
    std::printf("built %s\n", out.c_str());
    return 0;
}

// A resource tree that cannot be read is reported on one line instead of failing, so Info still
// returns 0.
void PrintResources(const std::vector<uint8_t>& file, const std::string& name) {
    TResTree tree;
    try {
        tree = ReadResourceTree(file, name);
    } catch (const Exception& e) {
        std::printf("resources: %s\n", e.what());
        return;
    }
    const TResourceSection& s = tree.Section;
    std::printf("%s, resources at RVA 0x%X (%u bytes), section VA 0x%X raw 0x%X (%u bytes)\n",
                s.Pe32Plus ? "PE32+" : "PE32", s.ResourceRVA, s.ResourceSize, s.VirtualAddress, s.PointerToRawData,
                s.SizeOfRawData);
    for (const TResData& leaf : tree.Leaves)
        std::printf("  icon %u language 0x%X: RVA 0x%X, %u bytes\n", leaf.IconID, leaf.LanguageID, leaf.OffsetToData,
                    leaf.Size);
}

// Prints the file size, the image length and whichever appended blocks FindAppendedBlocks reports,
// then parses the extra-pictures block and lists each picture.
int Info(const std::string& fileName) {
    const std::vector<uint8_t> file = ReadFileBytes(fileName);
    const TAppendedLayout layout = FindAppendedBlocks(file);
    std::printf("size %zu, image %llu\n", file.size(), static_cast<unsigned long long>(layout.ImageLength));
    if (layout.Damaged) std::printf("appended trailers damaged\n");
    if (layout.HasProject)
        std::printf("project stream at %llu, %u bytes\n", static_cast<unsigned long long>(layout.ProjectOffset),
                    layout.ProjectLength);
    if (layout.HasExtra) {
        std::printf("extra pictures block at %llu, %u bytes\n", static_cast<unsigned long long>(layout.ExtraOffset),
                    layout.ExtraLength);
        // The extra block's bytes are copied out of the file into a stream of their own for
        // parsing.
        TMemoryStream block(std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(layout.ExtraOffset),
                                                 file.begin() + static_cast<std::ptrdiff_t>(layout.ExtraOffset + layout.ExtraLength)));
        TExtMosaroImages images;
        images.LoadFromStream(block);
        // Indexed by ImgFormat: 0 is BMP, 1 is JPEG and 2 is GIF.
        static const char* const kFormats[] = {"BMP", "JPEG", "GIF"};
        for (int i = 0; i < images.Count(); ++i) {
            const TExtMosaroImage& image = images.Items(i);
            std::printf("  picture id %u type %u %s, %lld bytes\n", image.ImageID, static_cast<unsigned>(image.ImgType),
                        kFormats[image.ImgFormat], static_cast<long long>(image.Stream.Bytes().size()));
        }
    }
    PrintResources(file, fileName);
    return 0;
}

// "build" with any argument count goes to Build, which checks the count itself. "info" needs
// exactly one file name. Everything else is a usage error.
int Run(const Args& args) {
    if (!args.empty() && args[0] == "build") return Build(args);
    if (args.size() == 2 && args[0] == "info") return Info(args[1]);
    throw std::invalid_argument(std::string("usage: ") + kUsage);
}

}  // namespace

MOSARO_DEV_COMMAND("exe", kUsage, Run);

}  // namespace mosaro::dev
