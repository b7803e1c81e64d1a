#pragma once
#include <functional>
#include <initializer_list>
#include <set>
#include <string>

#include "engine/scene/AuthoredDataError.h"
#include "engine/scene/FieldBinder.h"

namespace Engine {

// FieldBinder over one JSON object of an authored file. Plain values and assets are bound at once;
// references to objects are handed to the reference sink and resolved once the whole file is built.
// It records which keys were read, so a misspelt key is reported instead of silently ignored.
class JsonFieldBinder final : public FieldBinder {
public:
    // Receives (path, assign, field) for each reference; nullptr where references are not allowed.
    using RefSink = std::function<void(const std::string& path, std::function<bool(SceneObject&)> assign,
                                       const std::string& field)>;

    JsonFieldBinder(const nlohmann::json& object, std::string file, std::string objectPath,
                    std::string fieldPrefix, RefSink refs);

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
    std::shared_ptr<void> LoadAsset(const std::string& field, const nlohmann::json& j, std::type_index type);
    void AddRef(const std::string& field, const std::string& path, std::function<bool(SceneObject&)> assign);

    const nlohmann::json& _object;
    std::string _file, _objectPath, _prefix;
    RefSink _refs;
    std::set<std::string, std::less<>> _read;
};

}  // namespace Engine
