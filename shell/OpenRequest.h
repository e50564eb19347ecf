// What a project or a page may ask the system shell to open. A project is data, so its requests
// open web addresses and documents only: never a program, and never in a hidden window.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace mosaro {

// True for a file name whose extension is a known document type: pages, text, PDF, pictures,
// sound and video, office documents. Every other type (programs, scripts, installers, disk
// images, shortcuts, macro-enabled documents, anything unknown or no extension) is false.
bool IsDocumentType(const std::filesystem::path& File);

// True for a text that is a web address the shell may open: http, https or mailto, with no
// spaces, quotes or control characters.
bool IsWebAddress(const std::string& Text);

// What Text may be opened as: the address itself for a web address; the absolute path of an
// existing plain file of a document type that RunsAsProgram (what the system would do with the
// file) does not call a program; nothing otherwise.
std::optional<std::string> SafeOpenTarget(const std::string& Text,
                                          const std::function<bool(const std::filesystem::path&)>& RunsAsProgram);

// What a page's link that is no action word asks to open: a web address as it stands, else the
// file the link names inside PageFolder (a name that would leave the folder gives nothing). A
// web address is never read as a file name, so "http://host/x.pdf" never opens a local x.pdf.
std::optional<std::string> PageLinkTarget(const std::string& Link, const std::filesystem::path& PageFolder);

// What a page's run link ("ACT_EXECUTE_APP") may start: a web address as it stands, else the
// existing file its target names inside PageFolder, by its full path. Running what the page names
// there is the link's job, so programs are started too; but a name that would leave the folder,
// and a shortcut (which would start a file elsewhere), give nothing.
std::optional<std::string> PageRunTarget(const std::string& Target, const std::filesystem::path& PageFolder);

}  // namespace mosaro
