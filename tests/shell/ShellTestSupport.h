// What the shell's window tests share: dialogs answered without a window, pictures made in
// memory, and a fresh folder for each test's files.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "classlib/Streams.h"
#include "shell/ShellDialogs.h"

namespace mosaro::testing {

// Records every message as "caption: text" and answers it with Answer (No when unset); the other
// dialogs give their plainest answer. Tests derive to watch or steer more.
class RecordingDialogs : public IShellDialogs {
public:
    int Message(const std::string& text, const std::string& caption, TMsgDlgType, TMsgDlgButtons) override {
        messages.push_back(caption + ": " + text);
        return answer ? answer(text) : mrNo;
    }
    void ShowSplash(const TMosaroProject2&) override {}
    void HideSplash() override {}
    void BeginProgress() override {}
    void Progress(int, int) override {}
    void EndProgress() override {}
    int ChoosePicture(const TMosaroProject2&) override { return 0; }
    std::string EnterName() override { return name; }
    void ShowWin(const TWinDialogText&) override {}
    void ShowHighScores(const std::vector<THighScoreRow>&) override {}
    int NextPicture() override { return 2; }
    int PlayAgain() override { return 2; }
    bool ChooseDifficulty(int&, int&) override { return false; }
    void ShowAbout(const TMosaroProject2*) override {}

    std::function<int(const std::string&)> answer;
    std::vector<std::string> messages;
    std::string name = "Ann";
};

// A JPEG of W x H pixels whose colours Pixel(x, y) gives (0x00RRGGBB).
inline std::vector<uint8_t> JpegOf(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp.ScanLine(y)[x] = pixel(x, y);
    TJPEGImage jpeg;
    jpeg.Assign(bmp);
    TMemoryStream out;
    jpeg.SaveToStream(out);
    return out.TakeData();
}

// A new empty folder under the temporary folder, named Prefix and a number of this moment.
inline std::filesystem::path NewScratchFolder(const std::string& prefix) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace mosaro::testing
