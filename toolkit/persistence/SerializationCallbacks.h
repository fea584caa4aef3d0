#pragma once
// Records whose live data has another shape than the one they store (SerializableDictionary) define
//
//     void OnBeforeSerialize();                     // fills the stored form from the live data
//     bool OnAfterDeserialize(std::string& error);  // rebuilds the live data; false, with `error`, on bad
//     data
//
// The walkers below call these on a record and on every record nested in its fields and lists, inner
// records first, so that the writer and the reader of a record never have to know where such records sit.
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace Pelk::Toolkit {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

class CallbackWalker {
public:
    explicit CallbackWalker(bool afterRead) : afterRead_(afterRead) {}

    template <class T>
    void operator()(const char* name, T& value) {
        if (failed) return;
        const std::size_t mark = pointer.size();
        pointer += '/';
        pointer += name;
        Visit(value);
        if (!failed) pointer.resize(mark);
    }

    template <class T>
    void Visit(T& value) {
        if constexpr (IsVector<T>::value) {
            if constexpr (!std::is_same_v<typename T::value_type, bool>) {
                for (std::size_t i = 0; i < value.size() && !failed; ++i) {
                    const std::size_t mark = pointer.size();
                    pointer += '/' + std::to_string(i);
                    Visit(value[i]);
                    if (!failed) pointer.resize(mark);
                }
            }
        } else if constexpr (requires { value.Fields(*this); }) {
            value.Fields(*this);
            if (failed) return;
            if (afterRead_) {
                if constexpr (requires { value.OnAfterDeserialize(error); })
                    failed = !value.OnAfterDeserialize(error);
            } else {
                if constexpr (requires { value.OnBeforeSerialize(); }) value.OnBeforeSerialize();
            }
        }
    }

    bool failed = false;
    std::string pointer;
    std::string error;

private:
    bool afterRead_;
};

}  // namespace detail

class SerializationCallbacks {
public:
    template <class T>
    static void BeforeSerialize(T& record) {
        detail::CallbackWalker walker(false);
        walker.Visit(record);
    }

    /// False at the first record that refuses what was read, with `pointer` (the JSON pointer of that
    /// record, "" for the top one) and `error` set.
    template <class T>
    static bool AfterDeserialize(T& record, std::string& pointer, std::string& error) {
        detail::CallbackWalker walker(true);
        walker.Visit(record);
        if (!walker.failed) return true;
        pointer = walker.pointer;
        error = walker.error;
        return false;
    }
};

}  // namespace Pelk::Toolkit
