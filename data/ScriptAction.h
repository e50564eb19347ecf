// Scripted commands: typed parameter lists, script items (an action code with its parameters),
// action items (a captioned list of script items) and action groups, with their nested tagged
// streams, and the one global handler through which an executed script item reaches the game.
//
// Every stream is a sequence of little-endian u32 words: a bare magic, then records
// {u32 tag, u32 size, payload}, closed by {end tag, 0}. Nested streams are written whole (magic
// and end record included) behind their byte length.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "classlib/Exceptions.h"
#include "classlib/Lists.h"
#include "classlib/Persistent.h"

namespace mosaro {

class ByteReader;
class ByteWriter;
class TStream;
class TActionItem;
class TActionGroup;

MOSARO_EXCEPTION(EScriptParamErr, Exception);  // "Invalid script parameter stream."
MOSARO_EXCEPTION(EScriptItemErr, Exception);   // "Invalid script item stream."
MOSARO_EXCEPTION(EActionItemErr, Exception);   // "Invalid action item stream."

// Known parameter types.
inline constexpr uint32_t kScriptParamInteger = 1;  // a 32-bit integer, 4 bytes
inline constexpr uint32_t kScriptParamString = 2;   // a string's characters, no terminator

// One parameter: its type and an owned copy of its bytes (Size is the byte count).
struct TScriptParamRecord {
    uint32_t ParamType = 0;
    std::vector<uint8_t> Data;

    uint32_t Size() const { return static_cast<uint32_t>(Data.size()); }
};

// An ordered, owning list of parameters.
class TScriptParameter : public TPersistent {
public:
    TScriptParameter() = default;
    std::string ClassName() const override { return "TScriptParameter"; }

    // Copies Size bytes of Data into a new record, appends and returns it.
    TScriptParamRecord* Add(uint32_t paramType, uint32_t size, const void* data);
    void Delete(int index);
    void Clear();  // last first
    TScriptParamRecord* GetItem(int index) const { return items_[index]; }
    int Count() const { return items_.Count(); }

    // The value of parameter Index when it is a well-formed integer (type 1, exactly 4 bytes),
    // and the characters of parameter Index when it is a string (type 2); nothing otherwise.
    std::optional<int32_t> IntegerAt(int index) const;
    std::optional<std::string> StringAt(int index) const;

    void SaveToStream(TStream& stream) const;
    // Appends the parameters of the stream to the list.
    void LoadFromStream(TStream& stream);
    void Save(ByteWriter& out) const;
    void Load(ByteReader& in);

    void Assign(const TPersistent& source) override;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    void CopyFrom(const TScriptParameter& source);

    TObjectList<TScriptParamRecord> items_;
};

// Sender of a scripted command: the object on whose behalf it runs (a menu item, a banner
// image), or nil.
using TScriptSender = TPersistent;

// The global command handler: (Sender, action code, parameters). Empty until the game installs
// its dispatcher.
using TScriptHandler = std::function<void(TScriptSender* sender, int32_t actionCode, const TScriptParameter& parameter)>;
extern TScriptHandler ScriptHandler;

// One scripted command: an action code with its parameters.
class TScriptItem : public TComponent {
public:
    explicit TScriptItem(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TScriptItem"; }

    int32_t ID() const { return id_; }
    void SetID(int32_t id) { id_ = id; }
    TScriptParameter& Parameter() { return parameter_; }
    const TScriptParameter& Parameter() const { return parameter_; }
    TActionItem* ActionOwner() const { return actionOwner_; }
    void SetActionOwner(TActionItem* action) { actionOwner_ = action; }
    TScriptSender* ActualSender() const { return actualSender_; }
    void SetActualSender(TScriptSender* sender) { actualSender_ = sender; }

    // Calls the global handler with (ActualSender, ID, Parameter) when one is installed. Shaped
    // as a click handler; the event's own sender is ignored.
    void Execute(TScriptSender* eventSender = nullptr) const;
    // Appends a string parameter holding Text's characters.
    void AddStringParam(const std::string& text);

    void SaveToStream(TStream& stream) const;
    void LoadFromStream(TStream& stream);
    void Save(ByteWriter& out) const;
    void Load(ByteReader& in);

    // Copies ID and parameters; ActionOwner and ActualSender stay as they are.
    void Assign(const TPersistent& source) override;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    int32_t id_ = 0;
    TScriptParameter parameter_;
    TActionItem* actionOwner_ = nullptr;
    TScriptSender* actualSender_ = nullptr;
};

// A captioned, ordered list of script items (owned as components by the action).
class TActionItem : public TComponent {
public:
    explicit TActionItem(TComponent* owner = nullptr);
    ~TActionItem() override;
    std::string ClassName() const override { return "TActionItem"; }

    int32_t ID() const { return id_; }
    void SetID(int32_t id) { id_ = id; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    TActionGroup* ActionGroup() const { return group_; }
    // Joining a first group draws a new ID unique in that group; changing groups keeps the ID.
    void SetActionGroup(TActionGroup* group);

    TScriptItem* AddScript();
    void DeleteScript(int index);
    void ClearScripts();  // last first
    TScriptItem* GetScript(int index) const { return scripts_[index]; }
    int ScriptCount() const { return scripts_.Count(); }
    // A random ID that no action of the group has.
    int32_t NewID() const;

    void SaveToStream(TStream& stream) const;
    void LoadFromStream(TStream& stream);
    void Save(ByteWriter& out) const;
    void Load(ByteReader& in);

    // Copies the scripts and the caption, not the ID.
    void Assign(const TPersistent& source) override;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    void CopyFrom(const TActionItem& source);

    int32_t id_ = 0;
    std::string caption_;
    TActionGroup* group_ = nullptr;
    TList<TScriptItem> scripts_;
};

// A captioned, ordered list of actions (owned as components by the group).
class TActionGroup : public TComponent {
public:
    explicit TActionGroup(TComponent* owner = nullptr);
    ~TActionGroup() override;
    std::string ClassName() const override { return "TActionGroup"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    TActionItem* AddAction();
    void DeleteAction(int index);
    void ClearActions();  // last first
    TActionItem* GetAction(int index) const { return actions_[index]; }
    int ActionCount() const { return actions_.Count(); }

    void SaveToStream(TStream& stream) const;
    // A stream without the group's magic is left alone: nothing is read beyond the magic and
    // no error is raised.
    void LoadFromStream(TStream& stream);
    void Save(ByteWriter& out) const;
    void Load(ByteReader& in);

private:
    std::string caption_;
    TList<TActionItem> actions_;
};

}  // namespace mosaro
