// The common file dialogs: TOpenDialog and TSaveDialog. Execute goes through a handler that
// tests replace so that no dialog ever waits for a person; the default shows the platform's
// dialog (natively there is none: Execute answers false).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "classlib/Persistent.h"

namespace mosaro {

enum TOpenOption : uint32_t {
    ofOverwritePrompt = 0x01,
    ofHideReadOnly = 0x02,
    ofEnableSizing = 0x04,
    ofFileMustExist = 0x08,
    ofPathMustExist = 0x10,
};
using TOpenOptions = uint32_t;

enum class TFileDialogKind : uint8_t { Open, Save };

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner = nullptr) : TComponent(owner) {}
    std::string ClassName() const override { return "TOpenDialog"; }

    virtual TFileDialogKind Kind() const { return TFileDialogKind::Open; }

    // Pairs of "description|pattern", separated by "|".
    std::string Title, Filter, FileName, DefaultExt, InitialDir;
    int FilterIndex = 1;  // 1-based
    TOpenOptions Options = ofHideReadOnly | ofEnableSizing;

    // Shows the dialog; true when the user chose a file (FileName and FilterIndex then hold it).
    bool Execute();
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner = nullptr) : TOpenDialog(owner) {}
    std::string ClassName() const override { return "TSaveDialog"; }
    TFileDialogKind Kind() const override { return TFileDialogKind::Save; }
};

// What Execute asks: the handler may change the dialog's FileName and FilterIndex and returns
// whether a file was chosen. Returns the previous handler; an empty one restores the default.
using TFileDialogHandler = std::function<bool(TOpenDialog& Dialog)>;
TFileDialogHandler SetFileDialogHandler(TFileDialogHandler handler);

class ScopedFileDialogHandler {
public:
    explicit ScopedFileDialogHandler(TFileDialogHandler handler)
        : previous_(SetFileDialogHandler(std::move(handler))) {}
    ~ScopedFileDialogHandler() { SetFileDialogHandler(std::move(previous_)); }
    ScopedFileDialogHandler(const ScopedFileDialogHandler&) = delete;
    ScopedFileDialogHandler& operator=(const ScopedFileDialogHandler&) = delete;

private:
    TFileDialogHandler previous_;
};

}  // namespace mosaro
