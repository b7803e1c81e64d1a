#pragma once
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/AuthoredDataError.h"
#include "engine/scene/FieldBinder.h"

namespace Engine {

// FieldBinder over one JSON object of an authored file. Plain values and assets are bound at once;
// references to objects are handed to the reference sink and resolved once the whole file is built.
// It records which keys were read, so a misspelt key is reported instead of silently ignored.
class JsonFieldBinder final : public FieldBinder {
public:
    // One reference for the sink: the authored object path it names and how to set the field. The
    // field's name is made only when asked for (an error), and both ways of setting it capture one
    // reference, so keeping a copy of either allocates nothing.
    struct RefRequest {
        const std::string& path;  // lives in the JSON being bound
        std::string_view prefix, name;
        long index = -1;  // the element of a list, -1 for a single reference
        const std::function<bool(SceneObject&)>* assign = nullptr;            // a single reference
        const std::function<bool(size_t, SceneObject&)>* assignAt = nullptr;  // element `index`
        std::string Field() const { return FieldName(prefix, name, index); }
    };
    static std::string FieldName(std::string_view prefix, std::string_view name, long index) {
        std::string field(prefix);
        field += name;
        if (index >= 0) field += "[" + std::to_string(index) + "]";
        return field;
    }
    // Receives each reference; nullptr where references are not allowed.
    using RefSink = std::function<void(const RefRequest&)>;

    // The file name and the object path are kept by reference: they must outlive the binder.
    JsonFieldBinder(const nlohmann::json& object, const std::string& file, const std::string& objectPath,
                    std::string fieldPrefix, RefSink refs);
    // A temporary would dangle once the statement ends: pass a name that lives as long as the binder.
    JsonFieldBinder(const nlohmann::json&, std::string&&, const std::string&, std::string, RefSink) = delete;
    JsonFieldBinder(const nlohmann::json&, const std::string&, std::string&&, std::string, RefSink) = delete;

    const nlohmann::json* Raw(std::string_view name) override;
    [[noreturn]] void Fail(std::string_view field, const std::string& message) override;

    // Fails on the first key nobody read. Keys starting with '_' are comments.
    void CheckUnknownKeys(std::initializer_list<std::string_view> alsoAllowed = {});
    std::string FieldName(std::string_view name) const { return _prefix + std::string(name); }

protected:
    void BindRef(std::string_view name, bool required, std::function<bool(SceneObject&)> assign) override;
    void BindRefList(std::string_view name, bool required, std::function<void(size_t)> resize,
                     std::function<bool(size_t, SceneObject&)> assign) override;
    std::shared_ptr<void> BindAsset(std::string_view name, std::type_index type, bool required) override;
    std::vector<std::shared_ptr<void>> BindAssetList(std::string_view name, std::type_index type,
                                                     bool required) override;
    void BindNested(std::string_view name, bool required,
                    const std::function<void(FieldBinder&)>& bind) override;
    void BindNestedList(std::string_view name, bool required, const std::function<void(size_t)>& resize,
                        const std::function<void(size_t, FieldBinder&)>& bind) override;

private:
    // A binder of a nested struct shares its parent's file, object path and reference sink.
    JsonFieldBinder(const nlohmann::json& object, const JsonFieldBinder& parent, std::string fieldPrefix);

    // `index` is the element of a list of assets, -1 for a single one.
    std::shared_ptr<void> LoadAsset(std::string_view name, int index, const nlohmann::json& j,
                                    std::type_index type);
    void AddRef(const RefRequest& ref);
    bool WasRead(const nlohmann::json& value) const;

    const nlohmann::json& _object;
    const std::string& _file;
    const std::string& _objectPath;
    std::string _prefix;
    RefSink _sink;
    const RefSink* _refs;
    // The values that were asked for, by address (most objects have a few keys: no allocation).
    static constexpr size_t kInlineRead = 16;
    std::array<const nlohmann::json*, kInlineRead> _readInline{};
    size_t _readCount = 0;
    std::vector<const nlohmann::json*> _readMore;
};

}  // namespace Engine
