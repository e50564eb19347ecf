// Projects on the Windows clipboard: the project stream under the "VandrelokPRJX" format.
#pragma once

namespace mosaro {

class TMosaroProject2;

// The registered clipboard format of projects.
unsigned ProjectClipboardFormat();
// Puts the project's stream on the clipboard (EExecDataError "Unable to copy data to clipboard").
void CopyProjectToClipboard(TMosaroProject2& project);
// Replaces the project with the one on the clipboard when the clipboard holds one; returns whether
// it did. A stream that does not load raises its load error and leaves the project as it was.
bool PasteProjectFromClipboard(TMosaroProject2& project);

}  // namespace mosaro
