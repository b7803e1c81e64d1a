/*
 * Turns one JSON object into typed fields for a Bind method and throws AuthoredDataError at the
 * first problem. The bind methods fetch their value through Raw, which also notes its address;
 * CheckUnknownKeys, called after binding, reports members without such a note. A null counts as
 * absent: an error when the field is required, otherwise nothing is bound. Assets load at once,
 * while object references go to a sink that a binder shares with its nested binders.
 */
#include "engine/scene/JsonFieldBinder.h"

#include "engine/platform/Resources.h"

namespace Engine {

// _refs points at this binder's own _sink, so _sink must stay declared before it, and a copied
// binder would still point into the original. An empty sink becomes a null _refs, which AddRef
// turns into an error.
JsonFieldBinder::JsonFieldBinder(const nlohmann::json& object, const std::string& file,
                                 const std::string& objectPath, std::string fieldPrefix, RefSink refs)
    : _object(object),
      _file(file),
      _objectPath(objectPath),
      _prefix(std::move(fieldPrefix)),
      _sink(std::move(refs)),
      _refs(_sink ? &_sink : nullptr) {}

// Leaves its own _sink empty and borrows the parent's pointer, so at any depth _refs leads to the
// outermost binder's sink. The parent must outlive this binder.
JsonFieldBinder::JsonFieldBinder(const nlohmann::json& object, const JsonFieldBinder& parent,
                                 std::string fieldPrefix)
    : _object(object),
      _file(parent._file),
      _objectPath(parent._objectPath),
      _prefix(std::move(fieldPrefix)),
      _refs(parent._refs) {}

const nlohmann::json* JsonFieldBinder::Raw(std::string_view name) {
    // A value that is not an object acts like one without fields: required fields are reported
    // missing and optional ones keep their defaults.
    if (!_object.is_object()) return nullptr;
    auto it = _object.find(name);
    if (it == _object.end()) return nullptr;
    // Only present keys matter to CheckUnknownKeys; a key asked for twice is kept twice, harmlessly.
    const nlohmann::json* value = &*it;
    // The first 16 reads fill the inline array and the 17th goes to the vector. _readCount
    // therefore stops at 16 and stays a valid bound for WasRead.
    if (_readCount < kInlineRead)
        _readInline[_readCount++] = value;
    else
        _readMore.push_back(value);
    return value;
}

// Compares addresses, not contents: two keys that both hold 5 are still different members. This
// relies on the JSON staying unchanged while the binder lives.
bool JsonFieldBinder::WasRead(const nlohmann::json& value) const {
    for (size_t i = 0; i < _readCount; ++i)
        if (_readInline[i] == &value) return true;
    for (const nlohmann::json* v : _readMore)
        if (v == &value) return true;
    return false;
}

// Adds the prefix itself, so callers pass the field name without it.
void JsonFieldBinder::Fail(std::string_view field, const std::string& message) {
    throw AuthoredDataError(_file, _objectPath, FieldName(field), message);
}

// Call it only after binding, or fields not yet asked for count as unknown. An optional field
// written as null passes, because Raw noted it before the null was looked at.
void JsonFieldBinder::CheckUnknownKeys(std::initializer_list<std::string_view> alsoAllowed) {
    if (!_object.is_object()) return;
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        const std::string& key = it.key();
        if (key.starts_with('_') || WasRead(it.value())) continue;
        bool allowed = false;
        for (auto a : alsoAllowed) allowed = allowed || a == key;
        if (!allowed) Fail(key, "unknown field");
    }
}

void JsonFieldBinder::AddRef(const RefRequest& ref) {
    // Thrown directly because ref.Field() already carries the prefix, which Fail would add a
    // second time.
    if (!_refs)
        throw AuthoredDataError(_file, _objectPath, ref.Field(),
                                "references to scene objects are not allowed here");
    (*_refs)(ref);
}

void JsonFieldBinder::BindRef(std::string_view name, bool required,
                              std::function<bool(SceneObject&)> assign) {
    const nlohmann::json* j = Raw(name);
    if (!j || j->is_null()) {
        if (required) Fail(name, "missing field");
        return;
    }
    if (!j->is_string()) Fail(name, "wrong type (expected an object path)");
    // The request points at the local assign and views name, so it is valid only during this call;
    // a sink that resolves later must copy the function.
    AddRef(RefRequest{j->get_ref<const std::string&>(), _prefix, name, -1, &assign, nullptr});
}

void JsonFieldBinder::BindRefList(std::string_view name, bool required, std::function<void(size_t)> resize,
                                  std::function<bool(size_t, SceneObject&)> assign) {
    const nlohmann::json* j = Raw(name);
    if (!j || j->is_null()) {
        if (required) Fail(name, "missing field");
        return;
    }
    if (!j->is_array()) Fail(name, "wrong type (expected a list of object paths)");
    // Every element is checked before the target is resized or a reference reaches the sink.
    for (size_t i = 0; i < j->size(); ++i)
        if (!(*j)[i].is_string() && !(*j)[i].is_null())
            Fail(std::string(name) + "[" + std::to_string(i) + "]", "wrong type (expected an object path)");
    // The list needs its final size now, since assign later writes by index. Nulls keep their
    // slot: ["A", null, "B"] sends indexes 0 and 2 when not required.
    resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
        const auto& e = (*j)[i];
        if (e.is_null()) {
            if (required)
                throw AuthoredDataError(_file, _objectPath, FieldName(_prefix, name, long(i)),
                                        "missing reference");
            continue;
        }
        AddRef(RefRequest{e.get_ref<const std::string&>(), _prefix, name, long(i), nullptr, &assign});
    }
}

std::shared_ptr<void> JsonFieldBinder::LoadAsset(std::string_view name, int index, const nlohmann::json& j,
                                                 std::type_index type) {
    // The field's full name is only made for an error: most assets of a template copy load from the cache.
    auto field = [&] { return FieldName(name) + (index < 0 ? "" : "[" + std::to_string(index) + "]"); };
    if (!j.is_string())
        throw AuthoredDataError(_file, _objectPath, field(), "wrong type (expected a resource path)");
    const std::string& path = j.get_ref<const std::string&>();
    // Separates a type nobody can load from a path that names no asset, which shows up below as a
    // null result.
    if (!Resources::HasLoader(type))
        throw AuthoredDataError(_file, _objectPath, field(),
                                "no loader for the asset type of '" + path + "' (" + type.name() + ")");
    std::shared_ptr<void> asset;
    try {
        asset = Resources::LoadUntyped(path, type);
    } catch (const std::exception& e) {
        // Rethrown under the referring file and field, with the asset's own error kept in the
        // text.
        throw AuthoredDataError(_file, _objectPath, field(), "asset '" + path + "' is broken: " + e.what());
    }
    if (!asset)
        throw AuthoredDataError(_file, _objectPath, field(), "no asset at resource path '" + path + "'");
    return asset;
}

std::shared_ptr<void> JsonFieldBinder::BindAsset(std::string_view name, std::type_index type, bool required) {
    const nlohmann::json* j = Raw(name);
    if (!j || j->is_null()) {
        if (required) Fail(name, "missing field");
        return nullptr;
    }
    return LoadAsset(name, -1, *j, type);
}

std::vector<std::shared_ptr<void>> JsonFieldBinder::BindAssetList(std::string_view name, std::type_index type,
                                                                  bool required) {
    std::vector<std::shared_ptr<void>> out;
    const nlohmann::json* j = Raw(name);
    if (!j || j->is_null()) {
        if (required) Fail(name, "missing field");
        return out;
    }
    if (!j->is_array()) Fail(name, "wrong type (expected a list of resource paths)");
    // A null element fails here as a wrong type even when the list is optional, unlike in
    // BindRefList.
    for (size_t i = 0; i < j->size(); ++i) out.push_back(LoadAsset(name, int(i), (*j)[i], type));
    return out;
}

void JsonFieldBinder::BindNested(std::string_view name, bool required,
                                 const std::function<void(FieldBinder&)>& bind) {
    const nlohmann::json* j = Raw(name);
    if (!j || j->is_null()) {
        if (required) Fail(name, "missing field");
        return;
    }
    if (!j->is_object()) Fail(name, "wrong type (expected an object of fields)");
    JsonFieldBinder sub(*j, *this, FieldName(name) + ".");
    bind(sub);
    // The parent's own check sees only this field's key, so misspelt keys inside the nested object
    // must be caught here.
    sub.CheckUnknownKeys();
}

void JsonFieldBinder::BindNestedList(std::string_view name, bool required,
                                     const std::function<void(size_t)>& resize,
                                     const std::function<void(size_t, FieldBinder&)>& bind) {
    const nlohmann::json* j = Raw(name);
    if (!j || j->is_null()) {
        if (required) Fail(name, "missing field");
        return;
    }
    if (!j->is_array()) Fail(name, "wrong type (expected a list of objects)");
    for (size_t i = 0; i < j->size(); ++i)
        if (!(*j)[i].is_object())
            Fail(std::string(name) + "[" + std::to_string(i) + "]",
                 "wrong type (expected an object of fields)");
    // Sized before binding because bind writes into element i. An empty array empties the target,
    // while an absent optional field leaves it as it was.
    resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
        // With prefix "a.", name "items" and i = 1 the new prefix is "a.items[1].", so a bad "x"
        // is reported as "a.items[1].x".
        JsonFieldBinder sub((*j)[i], *this, FieldName(name) + "[" + std::to_string(i) + "].");
        bind(i, sub);
        sub.CheckUnknownKeys();
    }
}

}  // namespace Engine
