// Text and number routines shared by the toolbar framework: accelerator ("&") handling of
// captions, trailing punctuation, rounding divisions, and the small list helpers.
//
// Captions are single-byte ANSI text. Routines that must not take the second byte of a
// double-byte character for an "&" or ":" ask a lead-byte rule: by default the one of the
// installed system settings (TBSettings.h), or one given explicitly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/LowLevel.h"  // MulDiv

namespace mosaro {

using TLeadByteRule = bool (*)(uint8_t byte);

// The lead-byte rule of the installed system settings.
bool SystemLeadByte(uint8_t byte);

// Removes every "&" that is not the second byte of a double-byte character; of a doubled "&" the
// second one stays ("&&Save" gives "&Save", "Sa&ve" gives "Save").
std::string StripAccelChars(const std::string& s, TLeadByteRule isLead = SystemLeadByte);
// Doubles every "&".
std::string EscapeAmpersands(const std::string& s, TLeadByteRule isLead = SystemLeadByte);
// Removes one trailing ":" (unless it is the second byte of a double-byte character), else a
// trailing "...".
std::string StripTrailingPunctuation(const std::string& s, TLeadByteRule isLead = SystemLeadByte);
// The character after the first single "&" ("&&" is skipped); '\0' when there is none.
char FindAccelChar(const std::string& s, TLeadByteRule isLead = SystemLeadByte);
// The byte index of that character, or -1.
int FindAccelCharIndex(const std::string& s, TLeadByteRule isLead = SystemLeadByte);

// Whether A and B are the same text but for case, as the single-byte code page CodePage pairs its
// capitals and small letters (1251 Cyrillic and 1252 Western are known; any other is taken for
// ASCII letters only). The system's locale comparison stands in for this on Windows.
bool AnsiSameTextIgnoreCase(const std::string& a, const std::string& b, int codePage);

// X / Y rounded away from zero when there is a remainder. Y must not be 0.
int DivRoundUp(int x, int y);

// Adds Item unless present; true when it was added.
template <typename T>
bool AddToList(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(item);
    return true;
}
template <typename T>
bool AddToFrontOfList(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.insert(list.begin(), item);
    return true;
}
// Removes Item; releases the list's memory when it becomes empty.
template <typename T>
void RemoveFromList(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
    if (list.empty()) std::vector<T*>().swap(list);
}

// Sorts List by Compare(A, B, Extra) (negative: A first), keeping the order of equal items.
template <typename T, typename Compare, typename Extra>
void ListSortEx(std::vector<T*>& list, Compare compare, Extra extra) {
    std::stable_sort(list.begin(), list.end(), [&](T* a, T* b) { return compare(a, b, extra) < 0; });
}

}  // namespace mosaro
