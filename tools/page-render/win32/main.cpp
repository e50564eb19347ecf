// mosaro-page-render PAGE WIDTH HEIGHT OUT.bmp: shows the page file PAGE (its pictures and linked
// sheets from its folder) in a page view WIDTH by HEIGHT pixels large and writes what the view
// shows to OUT.bmp. A page longer than the view is laid out in the whole width, as a browser
// without scroll bars does, and its top WIDTH by HEIGHT pixels are written. Exit code 0 on
// success, 1 when the page cannot be read or the picture cannot be written, 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/HtmlDocument.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "shell/HtmlView.h"
#include "shell/win32/WindowsPlatform.h"

namespace {

using namespace mosaro;

bool ReadNumber(const char* text, int& value) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || n < 16 || n > 4096) return false;
    value = static_cast<int>(n);
    return true;
}

// The top-left Width x Height pixels of the window's client area as a 24-bit BMP.
bool WriteClient(HWND wnd, int width, int height, const std::filesystem::path& out) {
    const TWindowDC screen(wnd, GetDC(wnd));
    const TMemoryDC memory(screen.Get());
    const TGdiBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    if (!screen || !memory || !bitmap) return false;
    {
        const ScopedSelect select(memory.Get(), bitmap.Get());
        BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), 0, 0, SRCCOPY);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as BMP files are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    if (GetDIBits(memory.Get(), bitmap.Get(), 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) !=
        height)
        return false;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    std::ofstream stream(out, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(&file), sizeof(file));
    stream.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
    stream.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    return static_cast<bool>(stream);
}

int Render(const std::filesystem::path& page, int width, int height, const std::filesystem::path& out) {
    std::ifstream in(page, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mosaro-page-render: cannot read %s\n", page.string().c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    THtmlDocument document;
    document.LoadFromString(text.str());

    TForm form;
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, width, height);
    auto* view = new THtmlView(&form);  // owned by the form
    view->SetParent(&form);
    view->SetBounds(0, 0, width, height);
    view->SetDocument(&document, page.parent_path());
    // Without scroll bars: the view as tall as the page, the window showing its top.
    if (view->ScrollHeight() > height || view->VertScrollBar().Visible) view->SetBounds(0, 0, width, view->ScrollHeight());
    form.Show();
    Application().ProcessMessages();
    UpdateWindow(ControlHandle(*view));
    if (!WriteClient(ControlHandle(form), width, height, out)) {
        std::fprintf(stderr, "mosaro-page-render: cannot write %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc != 5 || !ReadNumber(argv[2], width) || !ReadNumber(argv[3], height)) {
        std::fprintf(stderr, "usage: mosaro-page-render PAGE WIDTH HEIGHT OUT.bmp (sizes 16 to 4096)\n");
        return 2;
    }
    mosaro::InstallGameWindowsPlatforms();
    try {
        return Render(argv[1], width, height, argv[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mosaro-page-render: %s\n", e.what());
        return 1;
    }
}
