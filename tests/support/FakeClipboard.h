// A clipboard platform for tests: the headless clipboard, with the failures a test asks for and a
// record of what was asked of it.
#pragma once

#include <string>
#include <vector>

#include "classlib/ClipboardPlatform.h"

namespace mosaro::testing {

class FakeClipboard final : public IClipboardPlatform {
public:
    // Inner() is the headless clipboard, and the constructor clears it so a test starts with no
    // data on it; every call below that is not refused or counted passes straight through to it.
    FakeClipboard() { Inner().Clear(); }

    bool RefuseOpen = false;
    bool RefuseBlocks = false;
    bool RefuseSet = false;
    int Opens = 0;
    int Closes = 0;
    int Clears = 0;
    std::vector<std::string> Registered;

    // Every name is recorded in call order, repeats included, before the headless clipboard gives
    // the format its number.
    unsigned RegisterFormat(const std::string& name) override {
        Registered.push_back(name);
        return Inner().RegisterFormat(name);
    }
    // A refused open is not counted, so Opens counts only the opens that succeeded; Close counts
    // every call, open or not.
    bool Open() override {
        if (RefuseOpen) return false;
        ++Opens;
        return true;
    }
    void Close() override { ++Closes; }
    bool Clear() override {
        ++Clears;
        return Inner().Clear();
    }
    std::vector<unsigned> Formats() override { return Inner().Formats(); }
    void* GetData(unsigned format) override { return Inner().GetData(format); }
    // With RefuseSet the headless clipboard is never asked, so nothing is stored under the format.
    bool SetData(unsigned format, void* handle) override { return !RefuseSet && Inner().SetData(format, handle); }
    bool HasFormat(unsigned format) override { return Inner().HasFormat(format); }
    // RefuseBlocks makes NewBlock answer nullptr, the answer a failed allocation gives.
    void* NewBlock(std::span<const uint8_t> bytes) override { return RefuseBlocks ? nullptr : Inner().NewBlock(bytes); }
    bool BlockBytes(void* block, std::vector<uint8_t>& bytes) override { return Inner().BlockBytes(block, bytes); }
    void* NewBitmapHandle(const TBitmap& bitmap) override { return Inner().NewBitmapHandle(bitmap); }
    bool BitmapFromHandle(void* handle, TBitmap& bitmap) override { return Inner().BitmapFromHandle(handle, bitmap); }
    void* NewMetafileHandle(std::span<const uint8_t> bytes) override { return Inner().NewMetafileHandle(bytes); }
    bool MetafileBytes(void* handle, std::vector<uint8_t>& bytes) override { return Inner().MetafileBytes(handle, bytes); }
    // Frees counts every call, then the handle goes on to the headless clipboard.
    void FreeData(unsigned format, void* handle) override {
        ++Frees;
        Inner().FreeData(format, handle);
    }
    int Frees = 0;

private:
    static IClipboardPlatform& Inner() { return HeadlessClipboardPlatform(); }
};

}  // namespace mosaro::testing
