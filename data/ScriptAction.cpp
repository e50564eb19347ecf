/*
 * Reads and writes script parameters, script items, actions and action groups as binary streams,
 * and copies them between objects of the same class. Each stream opens with its own magic, then
 * holds records of {u32 tag, u32 size, payload}, and closes with its end tag and size 0. A nested
 * object is first saved into a separate ByteWriter so that its length can precede its bytes, and
 * it is read back through a sub-reader. A group owns its actions and an action owns its scripts,
 * as their component owner.
 */
#include "data/ScriptAction.h"

#include <cstring>
#include <limits>

#include "classlib/ByteReader.h"
#include "classlib/Streams.h"
#include "data/RandomID.h"

namespace mosaro {

// Global hook that Execute passes every script call to; while it tests false, Execute does
// nothing.
TScriptHandler ScriptHandler;

namespace {

// Magics, record tags and end tags of the four streams.
constexpr uint32_t kParamMagic = 0xDEEDEE;
// Readers only compare tags for equality, and a tag that a reader does not handle is skipped by
// its size field.
constexpr uint32_t kParamRecord = 0xDEEDEF;
constexpr uint32_t kParamEnd = 0xDEEDE0;

constexpr uint32_t kItemMagic = 0xBEEBEE;
constexpr uint32_t kItemRecord = 0xBEEBEF;
constexpr uint32_t kItemEnd = 0xBEEBE0;

constexpr uint32_t kActionMagic = 0xAEEAEE;
constexpr uint32_t kActionHeader = 0xAEEAED;  // ID and caption
constexpr uint32_t kActionScript = 0xAEEAEF;
constexpr uint32_t kActionEnd = 0xAEEAE0;

constexpr uint32_t kGroupMagic = 0xCEECEE;
constexpr uint32_t kGroupAction = 0xCEECEF;
constexpr uint32_t kGroupCaption = 0xCEECED;
constexpr uint32_t kGroupEnd = 0xCEECE0;

// A byte count as a u32 field, with Extra bytes of fixed fields counted in.
uint32_t SizeField(std::size_t n, std::size_t extra = 0) {
    // The limit is lowered by Extra instead of adding first, so the sum cannot wrap. For example,
    // n = 0xFFFFFFFC with extra = 8 throws, where the plain sum would wrap to 4.
    if (n > std::numeric_limits<uint32_t>::max() - extra) throw EWriteError(kStreamWriteError);
    return static_cast<uint32_t>(n + extra);
}

// Eight bytes: the tag, then the payload size.
void WriteRecordHeader(ByteWriter& out, uint32_t tag, uint32_t size) {
    out.U32(tag);
    out.U32(size);
}

// An end record's size is 0, so skipping it consumes nothing past its header.
void WriteEnd(ByteWriter& out, uint32_t endTag) { WriteRecordHeader(out, endTag, 0); }

// A record this reader does not handle (the end record included) is passed over by its size.
void SkipRecord(ByteReader& in, uint32_t size) { in.Skip(size); }

// The whole object is built in memory first. If Save throws, for example from SizeField, WriteTo
// is never reached.
template <typename T>
void SaveVia(const T& object, TStream& stream) {
    ByteWriter out;
    object.Save(out);
    out.WriteTo(stream);
}

template <typename T>
void LoadVia(T& object, TStream& stream) {
    ByteReader in(stream);
    object.Load(in);
}

}  // namespace

// ---- TScriptParameter ----

TScriptParamRecord* TScriptParameter::Add(uint32_t paramType, uint32_t size, const void* data) {
    // Copies Size bytes from Data. With size 0, Data is never read and the record's data stays
    // empty.
    auto record = std::make_unique<TScriptParamRecord>();
    record->ParamType = paramType;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size != 0) record->Data.assign(bytes, bytes + size);
    return items_.Add(std::move(record));
}

void TScriptParameter::Delete(int index) { items_.Delete(index); }

void TScriptParameter::Clear() { items_.Clear(); }

// Gives a value only for an integer record of exactly 4 bytes. memcpy reads it without any
// alignment need, in host byte order.
std::optional<int32_t> TScriptParameter::IntegerAt(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    const TScriptParamRecord& r = *items_[index];
    if (r.ParamType != kScriptParamInteger || r.Data.size() != 4) return std::nullopt;
    int32_t v;
    std::memcpy(&v, r.Data.data(), 4);
    return v;
}

// The record's raw bytes, with no terminator expected. Out-of-range indexes and other types give
// nullopt.
std::optional<std::string> TScriptParameter::StringAt(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    const TScriptParamRecord& r = *items_[index];
    if (r.ParamType != kScriptParamString) return std::nullopt;
    return std::string(r.Data.begin(), r.Data.end());
}

// Each record's size counts the data plus 8 bytes for the type and length fields. For example, the
// string "abc" gives tag, 11, type, 3, then the three bytes.
void TScriptParameter::Save(ByteWriter& out) const {
    out.U32(kParamMagic);
    for (const auto& r : items_) {
        WriteRecordHeader(out, kParamRecord, SizeField(r->Data.size(), 8));
        out.U32(r->ParamType);
        out.U32(r->Size());
        out.Bytes(r->Data);
    }
    WriteEnd(out, kParamEnd);
}

// Parsed records are appended after any already held, since nothing is cleared first. A wrong
// magic throws before anything is added.
void TScriptParameter::Load(ByteReader& in) {
    if (in.U32() != kParamMagic) throw EScriptParamErr("Invalid script parameter stream.");
    for (;;) {
        const uint32_t tag = in.U32();
        const uint32_t size = in.U32();
        if (tag == kParamRecord) {
            // The record's size field is not relied on: the payload carries its own length.
            const uint32_t type = in.U32();
            const uint32_t n = in.Length();
            const std::vector<uint8_t> data = in.Bytes(n);
            Add(type, n, data.data());
            continue;
        }
        SkipRecord(in, size);
        // The end record is skipped like any other record, then reading stops right after it.
        if (tag == kParamEnd) return;
    }
}

void TScriptParameter::SaveToStream(TStream& stream) const { SaveVia(*this, stream); }
void TScriptParameter::LoadFromStream(TStream& stream) { LoadVia(*this, stream); }

// Without the self check, Clear would empty the source before any of its records were copied.
void TScriptParameter::CopyFrom(const TScriptParameter& source) {
    if (&source == this) return;  // a list assigned to itself keeps its records
    Clear();
    for (const auto& r : source.items_) Add(r->ParamType, r->Size(), r->Data.data());
}

// When AssignAs reports the source as another class, the base class handles the assignment.
void TScriptParameter::Assign(const TPersistent& source) {
    if (!AssignAs<TScriptParameter>(source, [this](const TScriptParameter& from) { CopyFrom(from); }))
        TPersistent::Assign(source);
}

void TScriptParameter::AssignTo(TPersistent& dest) const {
    if (!AssignAs<TScriptParameter>(dest, [this](TScriptParameter& to) { to.CopyFrom(*this); }))
        TPersistent::AssignTo(dest);
}

// ---- TScriptItem ----

TScriptItem::TScriptItem(TComponent* owner) : TComponent(owner) {}

// The argument is unused; the stored actual sender goes to the handler along with the ID and the
// parameters.
void TScriptItem::Execute(TScriptSender*) const {
    if (ScriptHandler) ScriptHandler(actualSender_, id_, parameter_);
}

// Stores the text's bytes without a terminator. SizeField throws if the length does not fit in 32
// bits.
void TScriptItem::AddStringParam(const std::string& text) {
    parameter_.Add(kScriptParamString, SizeField(text.size()), text.data());
}

// The parameters are saved first into their own writer so that their length is known. The record
// size adds 8 for the ID and the length field.
void TScriptItem::Save(ByteWriter& out) const {
    ByteWriter nested;
    parameter_.Save(nested);
    out.U32(kItemMagic);
    WriteRecordHeader(out, kItemRecord, SizeField(nested.Size(), 8));
    out.I32(id_);
    out.U32(SizeField(nested.Size()));
    out.Bytes(nested.Data());
    WriteEnd(out, kItemEnd);
}

// Parameters are loaded into the existing list, so they add to any already held. A second item
// record would append to them again.
void TScriptItem::Load(ByteReader& in) {
    if (in.U32() != kItemMagic) throw EScriptItemErr("Invalid script item stream.");
    for (;;) {
        const uint32_t tag = in.U32();
        const uint32_t size = in.U32();
        if (tag == kItemRecord) {
            id_ = in.I32();
            // The parameters are parsed inside a reader limited to the length just read.
            ByteReader nested = in.Sub(in.Length());
            parameter_.Load(nested);
            continue;
        }
        SkipRecord(in, size);
        if (tag == kItemEnd) return;
    }
}

void TScriptItem::SaveToStream(TStream& stream) const { SaveVia(*this, stream); }
void TScriptItem::LoadFromStream(TStream& stream) { LoadVia(*this, stream); }

// Copies only the ID and the parameters; the owner and the actual sender stay as they are.
void TScriptItem::Assign(const TPersistent& source) {
    const auto copy = [this](const TScriptItem& from) {
        id_ = from.id_;
        parameter_.Assign(from.parameter_);
    };
    if (!AssignAs<TScriptItem>(source, copy)) TComponent::Assign(source);
}

void TScriptItem::AssignTo(TPersistent& dest) const {
    const auto copy = [this](TScriptItem& to) {
        to.id_ = id_;
        to.parameter_.Assign(parameter_);
    };
    if (!AssignAs<TScriptItem>(dest, copy)) TComponent::AssignTo(dest);
}

// ---- TActionItem ----

TActionItem::TActionItem(TComponent* owner) : TComponent(owner) {}

TActionItem::~TActionItem() { ClearScripts(); }

// An ID is drawn only when the action moves from no group into a group. Moving it to another
// group, or setting the group to null, keeps its ID.
void TActionItem::SetActionGroup(TActionGroup* group) {
    const bool first = group_ == nullptr && group != nullptr;
    group_ = group;
    if (first) id_ = NewID();
}

// Draws again while any action of the group already has the candidate. Without a group, the first
// draw is taken.
int32_t TActionItem::NewID() const {
    // IDs are drawn from 0 .. 2^31 - 2, so they pass through uint32_t unchanged.
    return static_cast<int32_t>(NewRandomID([this](uint32_t id) {
        if (!group_) return false;
        for (int i = 0; i < group_->ActionCount(); ++i)
            if (group_->GetAction(i)->ID() == static_cast<int32_t>(id)) return true;
        return false;
    }));
}

// The script is appended at the end of the list and knows this action as its action owner.
TScriptItem* TActionItem::AddScript() {
    auto* script = new TScriptItem(this);  // freed by this action as its component owner
    script->SetActionOwner(this);
    scripts_.Add(script);
    return script;
}

// The script leaves the list before it is freed, so the list never holds a freed pointer.
void TActionItem::DeleteScript(int index) {
    TScriptItem* script = scripts_[index];
    scripts_.Delete(index);
    FreeComponent(script);
}

// Deleting from the end means no remaining entry has to shift.
void TActionItem::ClearScripts() {
    while (ScriptCount() > 0) DeleteScript(ScriptCount() - 1);
}

// The header's size counts the caption bytes plus 8. Each script is its own record, whose payload
// is a u32 length followed by the script's stream.
void TActionItem::Save(ByteWriter& out) const {
    out.U32(kActionMagic);
    WriteRecordHeader(out, kActionHeader, SizeField(caption_.size(), 8));
    out.I32(id_);
    out.String(caption_);
    for (const TScriptItem* script : scripts_) {
        ByteWriter nested;
        script->Save(nested);
        WriteRecordHeader(out, kActionScript, SizeField(nested.Size(), 4));
        out.U32(SizeField(nested.Size()));
        out.Bytes(nested.Data());
    }
    WriteEnd(out, kActionEnd);
}

// Scripts are appended after any that exist, and a header record replaces the ID and the caption.
void TActionItem::Load(ByteReader& in) {
    if (in.U32() != kActionMagic) throw EActionItemErr("Invalid action item stream.");
    for (;;) {
        const uint32_t tag = in.U32();
        const uint32_t size = in.U32();
        if (tag == kActionHeader) {
            // The stored ID replaces the drawn one, even when another action of the group has it.
            id_ = in.I32();
            caption_ = in.String();
        } else if (tag == kActionScript) {
            ByteReader nested = in.Sub(in.Length());
            AddScript()->Load(nested);
        } else {
            SkipRecord(in, size);
            if (tag == kActionEnd) return;
        }
    }
}

void TActionItem::SaveToStream(TStream& stream) const { SaveVia(*this, stream); }
void TActionItem::LoadFromStream(TStream& stream) { LoadVia(*this, stream); }

// The ID is not copied, so the copy keeps the one it drew when it joined its group.
void TActionItem::CopyFrom(const TActionItem& source) {
    if (&source == this) return;  // an action assigned to itself keeps its scripts
    ClearScripts();
    // Each new script joins this action through AddScript before the source script's contents are
    // copied into it.
    for (const TScriptItem* script : source.scripts_) AddScript()->Assign(*script);
    caption_ = source.caption_;
}

void TActionItem::Assign(const TPersistent& source) {
    if (!AssignAs<TActionItem>(source, [this](const TActionItem& from) { CopyFrom(from); }))
        TComponent::Assign(source);
}

void TActionItem::AssignTo(TPersistent& dest) const {
    if (!AssignAs<TActionItem>(dest, [this](TActionItem& to) { to.CopyFrom(*this); }))
        TComponent::AssignTo(dest);
}

// ---- TActionGroup ----

TActionGroup::TActionGroup(TComponent* owner) : TComponent(owner) {}

TActionGroup::~TActionGroup() { ClearActions(); }

// The action is owned by this group and appended at the end of the list.
TActionItem* TActionGroup::AddAction() {
    auto* action = new TActionItem(this);  // freed by this group as its component owner
    action->SetActionGroup(this);          // draws an ID before the action joins the list
    actions_.Add(action);
    return action;
}

// As with scripts, the action leaves the list before it is freed.
void TActionGroup::DeleteAction(int index) {
    TActionItem* action = actions_[index];
    actions_.Delete(index);
    FreeComponent(action);
}

void TActionGroup::ClearActions() {
    while (ActionCount() > 0) DeleteAction(ActionCount() - 1);
}

// The actions are written first, then the caption record, whose size counts the caption plus 4.
void TActionGroup::Save(ByteWriter& out) const {
    out.U32(kGroupMagic);
    for (const TActionItem* action : actions_) {
        ByteWriter nested;
        action->Save(nested);
        WriteRecordHeader(out, kGroupAction, SizeField(nested.Size(), 4));
        out.U32(SizeField(nested.Size()));
        out.Bytes(nested.Data());
    }
    WriteRecordHeader(out, kGroupCaption, SizeField(caption_.size(), 4));
    out.String(caption_);
    WriteEnd(out, kGroupEnd);
}

// Unlike the other readers, a wrong magic returns quietly and leaves the group unchanged. Each
// loaded action first draws a fresh ID in AddAction, then its header record replaces that ID.
void TActionGroup::Load(ByteReader& in) {
    if (in.U32() != kGroupMagic) return;
    for (;;) {
        const uint32_t tag = in.U32();
        const uint32_t size = in.U32();
        if (tag == kGroupCaption) {
            caption_ = in.String();
        } else if (tag == kGroupAction) {
            ByteReader nested = in.Sub(in.Length());
            AddAction()->Load(nested);
        } else {
            SkipRecord(in, size);
            if (tag == kGroupEnd) return;
        }
    }
}

// Each wrapper goes through an in-memory writer or reader, as SaveVia and LoadVia do.
void TActionGroup::SaveToStream(TStream& stream) const { SaveVia(*this, stream); }
void TActionGroup::LoadFromStream(TStream& stream) { LoadVia(*this, stream); }

}  // namespace mosaro
