/*
 * Offers HTTP calls in callback and task styles, each untyped or typed, and builds the typed ones
 * as thin templates over the untyped ones. A typed task call makes the untyped request and hands
 * its task to ParseOne or ParseArray, which wait for the text and turn it into values. A typed
 * callback call wraps the caller's callback with GetHandler or GetArrayHandler and passes the
 * wrapper on as an untyped one. On both paths a transfer error goes straight through with default
 * data, and only a successful body is parsed.
 */
#pragma once

#include "engine/core/ExternalJson.h"
#include "engine/core/Task.h"
#include "framework/server/Error.h"
#include "framework/server/Form.h"
#include "framework/server/Headers.h"
#include "framework/server/Response.h"

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// Untyped callback: the error record (default when the transfer succeeded) and the answer handle.
using RequestResult = std::function<void(const Error&, const Response&)>;
// Typed callback: the error record and the parsed value (default-made on failure).
template <class T>
using RequestResultOf = std::function<void(const Error&, const T&)>;

// The one way the program makes HTTP calls and reads its own built-in files by URL.
// Transfer and server failures never raise: they come back as an Error record. Only a URI without
// a protocol raises (at the call, before anything is sent) and a typed task form whose answer does
// not parse faults its task. Everything completes on the main thread.
//
// `headers` absent means "send the default headers"; a given set is sent instead of the defaults,
// never merged with them.
class Request {
public:
    // What a task call yields. Read error.hasError first: after a failure data is only a
    // default-made T. Results are built by position, as in Result<T>{answer.error, T{}}, so the
    // two fields must keep this order.
    template <class T>
    struct Result {
        Error error;
        T data{};
    };
    using Bytes = std::vector<std::uint8_t>;
    using OptionalHeaders = std::optional<Headers>;

    // ---- layer settings -------------------------------------------------------------------------
    static int DefaultTimeout();
    static void SetDefaultTimeout(int seconds);
    static Headers DefaultHeaders();
    static void SetDefaultHeaders(Headers headers);
    // SessionManager sets Accept here at Init and Authorization when it stores a user token. A
    // call that passes its own header set replaces the defaults, so it must carry those two itself
    // if it needs them.
    static void SetDefaultHeader(const std::string& headerKey, const std::string& headerValue);

    // ---- untyped callback style (the callback may be empty) -------------------------------------
    static void Get(const std::string& uri, RequestResult callback, OptionalHeaders headers = std::nullopt);
    static void Post(const std::string& uri, const Form& form, RequestResult callback,
                     OptionalHeaders headers = std::nullopt);
    static void Put(const std::string& uri, const Form& form, RequestResult callback,
                    OptionalHeaders headers = std::nullopt);
    static void Patch(const std::string& uri, const Form& form, RequestResult callback,
                      OptionalHeaders headers = std::nullopt);
    static void Delete(const std::string& uri, RequestResult callback,
                       OptionalHeaders headers = std::nullopt);

    // ---- untyped task style ---------------------------------------------------------------------
    static Engine::Task<Result<std::string>> Get(const std::string& uri,
                                                 OptionalHeaders headers = std::nullopt);
    static Engine::Task<Result<std::string>> Post(const std::string& uri, const Form& form,
                                                  OptionalHeaders headers = std::nullopt);
    static Engine::Task<Result<std::string>> Put(const std::string& uri, const Form& form,
                                                 OptionalHeaders headers = std::nullopt);
    static Engine::Task<Result<std::string>> Patch(const std::string& uri, const Form& form,
                                                   OptionalHeaders headers = std::nullopt);
    static Engine::Task<Result<std::string>> Delete(const std::string& uri,
                                                    OptionalHeaders headers = std::nullopt);
    static Engine::Task<Result<Bytes>> GetBytes(const std::string& uri,
                                                OptionalHeaders headers = std::nullopt);
    static Engine::Task<Result<std::string>> PostJson(const std::string& uri, const std::string& json,
                                                      OptionalHeaders headers = std::nullopt);
    static Engine::Task<Result<std::string>> PatchJson(const std::string& uri, const std::string& json,
                                                       OptionalHeaders headers = std::nullopt);

    // ---- typed task style: one record, or an array -----------------------------------------------
    template <class T>
    static Engine::Task<Result<T>> Get(const std::string& uri, OptionalHeaders headers = std::nullopt) {
        // Without template arguments this resolves to the untyped task Get, since T cannot be
        // deduced from the arguments. The request is made here and ParseOne only handles its
        // answer.
        return ParseOne<T>(Get(uri, std::move(headers)));
    }
    // Arrays need their own method names in the task style: a second Get<T> returning a vector
    // would differ from the first only in its return type, and a call could not tell them apart.
    // The callback style can share one name because the callback types differ.
    template <class T>
    static Engine::Task<Result<std::vector<T>>> GetArray(const std::string& uri,
                                                         OptionalHeaders headers = std::nullopt) {
        return ParseArray<T>(Get(uri, std::move(headers)));
    }
    template <class T>
    static Engine::Task<Result<T>> Post(const std::string& uri, const Form& form,
                                        OptionalHeaders headers = std::nullopt) {
        return ParseOne<T>(Post(uri, form, std::move(headers)));
    }
    template <class T>
    static Engine::Task<Result<std::vector<T>>> PostArray(const std::string& uri, const Form& form,
                                                          OptionalHeaders headers = std::nullopt) {
        return ParseArray<T>(Post(uri, form, std::move(headers)));
    }
    template <class T>
    static Engine::Task<Result<T>> Put(const std::string& uri, const Form& form,
                                       OptionalHeaders headers = std::nullopt) {
        return ParseOne<T>(Put(uri, form, std::move(headers)));
    }
    template <class T>
    static Engine::Task<Result<std::vector<T>>> PutArray(const std::string& uri, const Form& form,
                                                         OptionalHeaders headers = std::nullopt) {
        return ParseArray<T>(Put(uri, form, std::move(headers)));
    }
    template <class T>
    static Engine::Task<Result<T>> Patch(const std::string& uri, const Form& form,
                                         OptionalHeaders headers = std::nullopt) {
        return ParseOne<T>(Patch(uri, form, std::move(headers)));
    }
    template <class T>
    static Engine::Task<Result<std::vector<T>>> PatchArray(const std::string& uri, const Form& form,
                                                           OptionalHeaders headers = std::nullopt) {
        return ParseArray<T>(Patch(uri, form, std::move(headers)));
    }
    template <class T>
    static Engine::Task<Result<T>> Delete(const std::string& uri, OptionalHeaders headers = std::nullopt) {
        // A successful answer must hold JSON that reads as T, otherwise the task faults. Use the
        // untyped Delete where the server sends no such body.
        return ParseOne<T>(Delete(uri, std::move(headers)));
    }
    template <class T>
    static Engine::Task<Result<std::vector<T>>> DeleteArray(const std::string& uri,
                                                            OptionalHeaders headers = std::nullopt) {
        return ParseArray<T>(Delete(uri, std::move(headers)));
    }

    // ---- typed callback style: one record, or an array --------------------------------------------
    template <class T>
    static void Get(const std::string& uri, RequestResultOf<T> callback,
                    OptionalHeaders headers = std::nullopt) {
        // GetHandler returns a RequestResult, which also fits the template overload with T =
        // Response. Overload resolution prefers the non-template on an equal match, so this
        // reaches the untyped Get and does not recurse.
        Get(uri, GetHandler<T>(std::move(callback)), std::move(headers));
    }
    // When T is deduced from a vector callback, both this overload and the one above match, and
    // the compiler picks this more specialized one. T is then the element type: a
    // RequestResultOf<std::vector<int>> gives T = int.
    template <class T>
    static void Get(const std::string& uri, RequestResultOf<std::vector<T>> callback,
                    OptionalHeaders headers = std::nullopt) {
        Get(uri, GetArrayHandler<T>(std::move(callback)), std::move(headers));
    }
    template <class T>
    static void Post(const std::string& uri, const Form& form, RequestResultOf<T> callback,
                     OptionalHeaders headers = std::nullopt) {
        Post(uri, form, GetHandler<T>(std::move(callback)), std::move(headers));
    }
    template <class T>
    static void Post(const std::string& uri, const Form& form, RequestResultOf<std::vector<T>> callback,
                     OptionalHeaders headers = std::nullopt) {
        Post(uri, form, GetArrayHandler<T>(std::move(callback)), std::move(headers));
    }
    template <class T>
    static void Put(const std::string& uri, const Form& form, RequestResultOf<T> callback,
                    OptionalHeaders headers = std::nullopt) {
        Put(uri, form, GetHandler<T>(std::move(callback)), std::move(headers));
    }
    template <class T>
    static void Put(const std::string& uri, const Form& form, RequestResultOf<std::vector<T>> callback,
                    OptionalHeaders headers = std::nullopt) {
        Put(uri, form, GetArrayHandler<T>(std::move(callback)), std::move(headers));
    }
    template <class T>
    static void Patch(const std::string& uri, const Form& form, RequestResultOf<T> callback,
                      OptionalHeaders headers = std::nullopt) {
        Patch(uri, form, GetHandler<T>(std::move(callback)), std::move(headers));
    }
    template <class T>
    static void Patch(const std::string& uri, const Form& form, RequestResultOf<std::vector<T>> callback,
                      OptionalHeaders headers = std::nullopt) {
        Patch(uri, form, GetArrayHandler<T>(std::move(callback)), std::move(headers));
    }
    template <class T>
    static void Delete(const std::string& uri, RequestResultOf<T> callback,
                       OptionalHeaders headers = std::nullopt) {
        Delete(uri, GetHandler<T>(std::move(callback)), std::move(headers));
    }
    template <class T>
    static void Delete(const std::string& uri, RequestResultOf<std::vector<T>> callback,
                       OptionalHeaders headers = std::nullopt) {
        Delete(uri, GetArrayHandler<T>(std::move(callback)), std::move(headers));
    }

    // Wrap a typed callback into an untyped one: a body that does not parse arrives as an error record.
    template <class T>
    static RequestResult GetHandler(RequestResultOf<T> callback);
    template <class T>
    static RequestResult GetArrayHandler(RequestResultOf<std::vector<T>> callback);

    // ---- path helpers -----------------------------------------------------------------------------
    static bool HasProtocol(std::string_view uri);
    static void AddFileProtocol(std::string& path);
    static std::string ToStreamingAssetPath(const std::string& localPath, bool addFileProtocol = true);
    static std::string ToPersistentAssetPath(const std::string& localPath, bool addFileProtocol = true);

    // Test isolation: default time-out and headers back to their start values, running transfers dropped.
    static void ResetForTests();

    // The short name of a type ("TimeData" for Quorvanel::Common::TimeData), used in parse failure texts.
    template <class T>
    static std::string TypeName();

private:
    // Both steps can raise: the parse when the text is not JSON, and get<T> when the JSON does not
    // fit T. The callers decide what that means: GetHandler turns it into an error record,
    // ParseOne lets it fault the task.
    template <class T>
    static T ParseJsonOne(const std::string& text) {
        return Engine::ParseExternalJson(text).get<T>();
    }
    // Arrays travel as the value of a "datas" member, the way the JSON array utility reads them.
    template <class T>
    static std::vector<T> ParseJsonArray(const std::string& text) {
        // A body of [1,2] becomes {"datas":[1,2]}, read back below as a vector of 1 and 2. The
        // text must be one complete JSON value; an empty body gives {"datas":}, which is not JSON.
        nlohmann::json wrapper = Engine::ParseExternalJson("{\"datas\":" + text + "}");
        return wrapper.at("datas").get<std::vector<T>>();
    }
    template <class T>
    static Engine::Task<Result<T>> ParseOne(Engine::Task<Result<std::string>> raw) {
        Result<std::string> answer = co_await raw;
        // A failed transfer may carry a body that does not fit T, or none, so it is passed on with
        // its error and never parsed.
        if (answer.error.hasError)
            co_return Result<T>{answer.error, T{}};
        co_return Result<T>{Error{}, ParseJsonOne<T>(answer.data)};
    }
    template <class T>
    static Engine::Task<Result<std::vector<T>>> ParseArray(Engine::Task<Result<std::string>> raw) {
        Result<std::string> answer = co_await raw;
        if (answer.error.hasError)
            co_return Result<std::vector<T>>{answer.error, {}};
        // An empty JSON array is a success without elements, so callers tell it from a failure by
        // hasError and not by the size of data.
        co_return Result<std::vector<T>>{Error{}, ParseJsonArray<T>(answer.data)};
    }
};

// Gives readable names for error texts by demangling typeid and cutting off the scopes in front.
// "Quorvanel::Common::TimeData" has its last "::" at index 17, so the name starts at 19 and
// "TimeData" is returned. A name without a scope, such as int, comes back whole.
template <class T>
std::string Request::TypeName() {
    // __cxa_demangle returns a malloc'd buffer, so the unique_ptr must release it with std::free
    // and not delete. A status of 0 means success; otherwise the raw typeid name is used.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    // Scopes inside template arguments must not count: in "A::B<C::D>" the '<' is at index 4, the
    // backward search from there finds the "::" at 1, and the result is "B<C::D>" instead of "D>".
    // Without a '<' templateStart is npos and the whole name is searched.
    auto templateStart = name.find('<');
    auto lastScope = name.rfind("::", templateStart);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

// The returned wrapper owns the callback and calls it with either an error and a default T, or an
// error-free record and the parsed value.
template <class T>
RequestResult Request::GetHandler(RequestResultOf<T> callback) {
    return [callback = std::move(callback)](const Error& error, const Response& response) {
        // Checked first because calling an empty std::function raises; the body is then not parsed
        // at all.
        if (!callback)
            return;
        if (error.hasError) {
            callback(error, T{});
            return;
        }
        T value{};
        Error parseError;
        // Only the parse stands inside the try. The callback runs after it, so an exception thrown
        // by the caller's own code is not mistaken for a bad body and does not cause a second
        // callback.
        try {
            value = ParseJsonOne<T>(response.Text());
        } catch (const std::exception& e) {
            parseError = Error(std::string(e.what()) + "\nFailed to get object " + TypeName<T>() +
                               " from \"" + response.Text() + "\"");
            parseError.hasError = true;
        }
        callback(parseError, parseError.hasError ? T{} : value);
    };
}

// Works as GetHandler does, with T as the element type. The array is all or nothing: if one
// element does not convert, the callback gets an empty vector. The error text holds only the
// parser's message, without the type or the body.
template <class T>
RequestResult Request::GetArrayHandler(RequestResultOf<std::vector<T>> callback) {
    return [callback = std::move(callback)](const Error& error, const Response& response) {
        if (!callback)
            return;
        if (error.hasError) {
            callback(error, {});
            return;
        }
        std::vector<T> values;
        Error parseError;
        try {
            values = ParseJsonArray<T>(response.Text());
        } catch (const std::exception& e) {
            parseError = Error(std::string(e.what()));
            parseError.hasError = true;
        }
        callback(parseError, parseError.hasError ? std::vector<T>{} : values);
    };
}

} // namespace Quorvanel::Common
