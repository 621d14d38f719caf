// How the compiler holds a processor's folder to the names it must define.
// A placeholder of type Missing stands for each required name in a
// namespace that the folder's own namespace takes in with a using
// directive: a name that the folder defines hides its placeholder, and one
// that it forgets is the placeholder, which PLATFORM_REQUIRE turns into an
// error that names it. (A placeholder is found only where the folder has
// no such name: lookup prefers the folder's namespace itself.)
#pragma once

#include <type_traits>

namespace platform::required {

struct Missing {
    // So that a forgotten routine can be "called" in a check without
    // errors of its own ahead of the one that names it.
    template <typename... Arguments>
    Missing operator()(Arguments&&...) const {
        return {};
    }
};

template <typename T>
constexpr bool isMissing = std::is_same_v<std::remove_cv_t<std::remove_reference_t<T>>, Missing>;

}  // namespace platform::required

// A placeholder, in the namespace of the placeholders: a variable or routine
// the folder must define, or a type.
#define PLATFORM_PLACEHOLDER(name) inline constexpr ::platform::required::Missing name{};
#define PLATFORM_PLACEHOLDER_TYPE(name) using name = ::platform::required::Missing;

// Fails the build with "<file> must define <name>" where the folder lacks
// the name (qualified, as the layers above use it).
#define PLATFORM_REQUIRE(file, qualified) \
    static_assert(!::platform::required::isMissing<decltype(qualified)>, file " must define " #qualified)
#define PLATFORM_REQUIRE_TYPE(file, qualified) \
    static_assert(!::platform::required::isMissing<qualified>, file " must define " #qualified)
