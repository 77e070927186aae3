/*
 * Gathers placeholders and query pairs for one endpoint in a chain of calls and then sends it. The
 * setters return the builder itself, while the sending methods are const: each assembles the URL
 * anew through GetFullUrlRequest and forwards to the Request method of the same name. One builder
 * can therefore be sent several times, or changed between calls. Parsing and error records are
 * left to Request.
 */
#pragma once

#include "framework/server/Request.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// Assembles base URL + path template (placeholders replaced) + query, and sends it through Request
// with the layer's default headers. Query names and values are percent-encoded; path values are
// written as given, so a caller may place a sub-path in a placeholder.
class RequestBuilder {
public:
    // The two parts are joined with no separator, so the slash between them must be in one of
    // them.
    explicit RequestBuilder(std::string baseUrl, std::string pathTemplate = {});

    RequestBuilder& SetQuery(const std::string& query, const std::string& value);
    // The constraint leaves strings and literals to the overload above and formats other values
    // with fmt: 2 becomes "2", true becomes "true". The formatted result is a std::string, which
    // the constraint excludes, so the inner call cannot come back here.
    template <class V>
    requires(!std::is_convertible_v<const V&, std::string>) RequestBuilder& SetQuery(const std::string& query,
                                                                                     const V& value) {
        return SetQuery(query, fmt::format("{}", value));
    }
    // The param is searched for literally, so it must include whatever marks the template uses:
    // for "users/{id}" pass "{id}", and the value 7 gives "users/7". The search covers the base
    // URL as well.
    RequestBuilder& SetParam(const std::string& param, const std::string& value);
    template <class V>
    requires(!std::is_convertible_v<const V&, std::string>) RequestBuilder& SetParam(const std::string& param,
                                                                                     const V& value) {
        return SetParam(param, fmt::format("{}", value));
    }

    std::string GetFullUrlRequest() const;

    // Callback style.
    void Get(RequestResult callback) const { Request::Get(GetFullUrlRequest(), std::move(callback)); }
    void Post(const Form& form, RequestResult callback) const {
        Request::Post(GetFullUrlRequest(), form, std::move(callback));
    }
    void Put(const Form& form, RequestResult callback) const {
        Request::Put(GetFullUrlRequest(), form, std::move(callback));
    }
    void Patch(const Form& form, RequestResult callback) const {
        Request::Patch(GetFullUrlRequest(), form, std::move(callback));
    }
    // T is deduced from a RequestResultOf<T> argument. A bare lambda does not allow that and goes
    // to the untyped overload unless T is written out.
    template <class T>
    void Get(RequestResultOf<T> callback) const {
        Request::Get<T>(GetFullUrlRequest(), std::move(callback));
    }
    // Chosen over the previous overload for vector callbacks because it is more specialized. T is
    // the element type, and passing it on with the vector callback selects the array form of
    // Request::Get.
    template <class T>
    void Get(RequestResultOf<std::vector<T>> callback) const {
        Request::Get<T>(GetFullUrlRequest(), std::move(callback));
    }
    template <class T>
    void Post(const Form& form, RequestResultOf<T> callback) const {
        Request::Post<T>(GetFullUrlRequest(), form, std::move(callback));
    }
    template <class T>
    void Post(const Form& form, RequestResultOf<std::vector<T>> callback) const {
        Request::Post<T>(GetFullUrlRequest(), form, std::move(callback));
    }
    template <class T>
    void Put(const Form& form, RequestResultOf<T> callback) const {
        Request::Put<T>(GetFullUrlRequest(), form, std::move(callback));
    }
    template <class T>
    void Put(const Form& form, RequestResultOf<std::vector<T>> callback) const {
        Request::Put<T>(GetFullUrlRequest(), form, std::move(callback));
    }
    template <class T>
    void Patch(const Form& form, RequestResultOf<T> callback) const {
        Request::Patch<T>(GetFullUrlRequest(), form, std::move(callback));
    }
    template <class T>
    void Patch(const Form& form, RequestResultOf<std::vector<T>> callback) const {
        Request::Patch<T>(GetFullUrlRequest(), form, std::move(callback));
    }

    // Task style, untyped.
    Engine::Task<Request::Result<std::string>> Get() const { return Request::Get(GetFullUrlRequest()); }
    Engine::Task<Request::Result<std::string>> Post(const Form& form) const {
        return Request::Post(GetFullUrlRequest(), form);
    }
    Engine::Task<Request::Result<std::string>> Put(const Form& form) const {
        return Request::Put(GetFullUrlRequest(), form);
    }
    Engine::Task<Request::Result<std::string>> Patch(const Form& form) const {
        return Request::Patch(GetFullUrlRequest(), form);
    }
    Engine::Task<Request::Result<std::string>> Delete() const { return Request::Delete(GetFullUrlRequest()); }

    // Task style, typed.
    template <class T>
    Engine::Task<Request::Result<T>> Get() const {
        // T appears only in the return type, so callers must write it, as in Get<TimeData>().
        return Request::Get<T>(GetFullUrlRequest());
    }
    template <class T>
    Engine::Task<Request::Result<T>> Post(const Form& form) const {
        return Request::Post<T>(GetFullUrlRequest(), form);
    }
    template <class T>
    Engine::Task<Request::Result<T>> Put(const Form& form) const {
        return Request::Put<T>(GetFullUrlRequest(), form);
    }
    template <class T>
    Engine::Task<Request::Result<T>> Patch(const Form& form) const {
        return Request::Patch<T>(GetFullUrlRequest(), form);
    }
    template <class T>
    Engine::Task<Request::Result<T>> Delete() const {
        return Request::Delete<T>(GetFullUrlRequest());
    }
    // T names the element, not the vector.
    template <class T>
    Engine::Task<Request::Result<std::vector<T>>> GetArray() const {
        return Request::GetArray<T>(GetFullUrlRequest());
    }
    template <class T>
    Engine::Task<Request::Result<std::vector<T>>> PostArray(const Form& form) const {
        return Request::PostArray<T>(GetFullUrlRequest(), form);
    }
    template <class T>
    Engine::Task<Request::Result<std::vector<T>>> PutArray(const Form& form) const {
        return Request::PutArray<T>(GetFullUrlRequest(), form);
    }
    template <class T>
    Engine::Task<Request::Result<std::vector<T>>> PatchArray(const Form& form) const {
        return Request::PatchArray<T>(GetFullUrlRequest(), form);
    }
    template <class T>
    Engine::Task<Request::Result<std::vector<T>>> DeleteArray() const {
        return Request::DeleteArray<T>(GetFullUrlRequest());
    }

private:
    using OrderedPairs = std::vector<std::pair<std::string, std::string>>;
    // Overwrites in place or appends: setting a=1, b=2, a=3 leaves a=3, b=2.
    static void SetInOrder(OrderedPairs& pairs, const std::string& key, const std::string& value);

    std::string baseUrl_;
    std::string pathTemplate_;
    // Order counts: placeholders are replaced in the order they were first set, so an earlier
    // value can bring in a later key.
    OrderedPairs pathParams_;
    OrderedPairs queries_;
};

} // namespace Quorvanel::Common
