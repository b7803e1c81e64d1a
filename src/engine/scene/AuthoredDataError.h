#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// The one error a broken authored file (scene, template, data asset) raises: it names the file, the
// object path inside the file (names from the file's root object, empty for data assets) and the field.
class AuthoredDataError : public std::runtime_error {
public:
    AuthoredDataError(std::string file, std::string objectPath, std::string field, std::string message)
        : std::runtime_error(Format(file, objectPath, field, message)),
          _file(std::move(file)),
          _objectPath(std::move(objectPath)),
          _field(std::move(field)),
          _message(std::move(message)) {}

    const std::string& file() const { return _file; }
    const std::string& objectPath() const { return _objectPath; }
    const std::string& field() const { return _field; }
    const std::string& message() const { return _message; }

    // "<file>: object '<path>', field '<field>': <message>"; empty parts are left out.
    static std::string Format(const std::string& file, const std::string& objectPath,
                              const std::string& field, const std::string& message) {
        std::string s = file;
        if (!objectPath.empty()) s += ": object '" + objectPath + "'";
        if (!field.empty()) s += std::string(objectPath.empty() ? ": " : ", ") + "field '" + field + "'";
        return s + ": " + message;
    }

private:
    std::string _file, _objectPath, _field, _message;
};

}  // namespace Engine
