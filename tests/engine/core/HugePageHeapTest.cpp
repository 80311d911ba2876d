#include "engine/core/HugePageHeap.h"

#include <gtest/gtest.h>

namespace {

struct TunablesCase {
    const char* current;
    std::optional<std::string> expected;
};

TEST(HugePageHeapTest, AsksForHugePagesUnlessTheTunablesAlreadySay) {
    const TunablesCase cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // Said either way, by the user or by the first start: left as it is, so the program starts once more
        // at most.
        {"glibc.malloc.hugetlb=1", std::nullopt},
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt},
        // Only the whole name counts.
        {"glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb", "glibc.malloc.hugetlb:glibc.malloc.hugetlb=1"},
    };
    for (const TunablesCase& c : cases) {
        SCOPED_TRACE(c.current ? c.current : "(none)");
        EXPECT_EQ(engine::HugePageTunables(c.current), c.expected);
    }
}

}  // namespace
