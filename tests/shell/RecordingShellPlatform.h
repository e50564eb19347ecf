// A shell platform that records what the game asks the system shell to open and answers every
// other question plainly. Tests install it only around the requests they check.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "shell/ShellPlatform.h"

namespace mosaro::testing {

class RecordingShellPlatform final : public IShellPlatform {
public:
    void OpenDocument(TWinControl*, const std::string& Text) override { opened.push_back(Text); }
    // Files of the types in runByTheSystem stand for types the system would run.
    bool RunsAsProgram(const std::filesystem::path& File) override {
        return runByTheSystem.count(File.extension().string()) != 0;
    }
    TRect WorkArea() override { return {0, 0, 1024, 768}; }
    TRect ScreenOf(TWinControl&) override { return WorkArea(); }
    TPoint CursorPos() override { return {}; }
    TPoint ClientToScreen(TWinControl&, TPoint Client) override { return Client; }
    void SendToBack(TWinControl&) override {}
    void StopSimpleSound() override {}
    void KeepAbove(TForm&, TForm&) override {}
    void SetBusyPointer(bool) override {}
    void SetClockFont(TBitmap32&, const TClockFont&) override {}
    void DrawClockText(TBitmap32&, TBitmap32&, TPoint, const std::string&, const std::string&) override {}
    void PaintPicture(TCustomControl&, const TGraphic&) override {}
    TSize TextExtent(const std::string&, int Size, uint8_t, const std::string& Text) override {
        return {static_cast<int32_t>(Text.size()) * Size * 2 / 3, Size * 4 / 3};
    }
    void PaintPage(THtmlView&) override {}
    TSize ScrollBarSize() override { return {16, 16}; }
    int WheelScrollLines() override { return 3; }
    void SetScrollBars(TWinControl&, const TScrollBarState&, const TScrollBarState&) override {}
    bool ScrollRequestOf(TWinControl&, uint32_t, uintptr_t, intptr_t, TScrollRequest&) override { return false; }

    std::vector<std::string> opened;
    std::set<std::string> runByTheSystem;
};

}  // namespace mosaro::testing
