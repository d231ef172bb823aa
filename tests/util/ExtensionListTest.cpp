/*
 * Runs the list helpers and their array counterparts over matching inputs, covering indexing,
 * joining, copying, casting, text clean-up and logging. The main difference it pins down is
 * ownership: adding to a list changes that list and returns it, while the array form leaves its
 * receiver alone and returns a new vector. Fixed-size arrays also come back as vectors from the
 * copying and converting helpers. Apart from the log capture in the last test, the tests share no
 * state and can run in any order.
 */
#include "util/ExtensionList.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <typeinfo>

#include "engine/log/Log.h"
#include "util/ExtensionArray.h"

namespace {

// The virtual destructor makes the type polymorphic, so a downcast can be checked at run time.
// Circle and Square are unrelated siblings, which gives the casts a wrong type to reject.
struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {};
struct Square : Shape {};

}  // namespace

TEST(ExtensionList, WrappedAndFromTheEndIndexing) {
    const std::vector<char> list{'a', 'b', 'c', 'd'};
    const std::array<char, 4> arr{'a', 'b', 'c', 'd'};
    struct Case {
        int idx;
        char repIdx;
    };
    // Indices wrap modulo the length 4: 5 becomes 1. C++ keeps the sign of the dividend, so -6 % 4
    // is -2 and needs another 4 to reach index 2, 'c'.
    for (const Case& c : {Case{0, 'a'}, Case{5, 'b'}, Case{-1, 'd'}, Case{-6, 'c'}, Case{3, 'd'}}) {
        EXPECT_EQ(ExtensionList::RepIdx(list, c.idx), c.repIdx) << c.idx;
        EXPECT_EQ(ExtensionArray::RepIdx(arr, c.idx), c.repIdx) << c.idx;
    }
    // Last counts back from the end, so 3 in a list of four means index 4 - 1 - 3 = 0. Unlike
    // RepIdx it does not wrap, and 4 or -1 throws.
    EXPECT_EQ(ExtensionList::Last(list, 0), 'd');
    EXPECT_EQ(ExtensionList::Last(list, 1), 'c');
    EXPECT_EQ(ExtensionArray::Last(arr, 3), 'a');
    EXPECT_THROW(ExtensionList::Last(list, 4), std::out_of_range);
    EXPECT_THROW(ExtensionList::Last(list, -1), std::out_of_range);
    EXPECT_THROW(ExtensionArray::Last(arr, 4), std::out_of_range);
    // An empty list has no index to wrap to, and a remainder by its length would divide by zero,
    // so this has to be caught first.
    EXPECT_THROW(ExtensionList::RepIdx(std::vector<int>{}, 0), std::out_of_range);
    EXPECT_THROW(ExtensionArray::RepIdx(std::array<int, 0>{}, 0), std::out_of_range);

    std::vector<int> mutableList{1, 2, 3};
    // On a list that can be changed both helpers return references, so assigning writes into it.
    // Index -3 of three elements wraps to 0.
    ExtensionList::Last(mutableList) = 9;
    ExtensionList::RepIdx(mutableList, -3) = 7;
    EXPECT_EQ(mutableList, (std::vector<int>{7, 2, 9}));
}

TEST(ExtensionList, ListAddGrowsTheListArrayAddMakesANewArray) {
    std::vector<int> a{1, 2};
    const std::vector<int> b{3};
    std::vector<int>& same = ExtensionList::Add(a, b);
    EXPECT_EQ(&same, &a);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
    // Source and target are the same vector here. Growing it can move its storage and invalidate
    // iterators into the source, so a plain element-by-element append would not do.
    ExtensionList::Add(a, a);  // adding a list to itself doubles it
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 1, 2, 3}));

    const std::array<int, 2> arr{1, 2};
    const std::vector<int> joined = ExtensionArray::Add(arr, std::array<int, 1>{3});
    EXPECT_EQ(joined, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(arr, (std::array<int, 2>{1, 2}));
    std::vector<int> receiver{4};
    // A vector passed to the array form is not changed either.
    EXPECT_EQ(ExtensionArray::Add(receiver, b), (std::vector<int>{4, 3}));
    EXPECT_EQ(receiver, (std::vector<int>{4}));
}

TEST(ExtensionList, CopiesAndEmptiness) {
    std::vector<int> a{1, 2};
    std::vector<int> copy = ExtensionList::Cln(a);
    copy.push_back(3);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_TRUE(ExtensionList::IsEmpty(std::vector<int>{}));
    EXPECT_FALSE(ExtensionList::IsEmpty(a));
    EXPECT_TRUE(ExtensionArray::IsEmpty(std::array<int, 0>{}));
    EXPECT_EQ(ExtensionArray::Cln(std::array<int, 2>{5, 6}), (std::vector<int>{5, 6}));
}

TEST(ExtensionList, TypeCasts) {
    const std::vector<int> ints{1, 2, 3};
    EXPECT_EQ(ExtensionList::TypeCast(ints, [](int x) { return x * 0.5f; }), (std::vector<float>{0.5f, 1, 1.5f}));
    // Without a converter the target type has to be named, as it can't be deduced from the
    // arguments.
    EXPECT_EQ(ExtensionList::TypeCast<float>(ints), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(ExtensionArray::TypeCast(std::array<int, 2>{1, 2}, [](int x) { return std::to_string(x); }),
              (std::vector<std::string>{"1", "2"}));

    Circle circle;
    Square square;
    const std::vector<Shape*> shapes{&circle, nullptr};
    const std::vector<Circle*> circles = ExtensionList::TypeCast<Circle*>(shapes);
    EXPECT_EQ(circles, (std::vector<Circle*>{&circle, nullptr}));  // missing stays missing
    // A wrong type throws instead of turning into null, so a null in the result can only come from
    // a null in the input.
    EXPECT_THROW(ExtensionList::TypeCast<Circle*>(std::vector<Shape*>{&square}), std::bad_cast);

    const std::vector<std::shared_ptr<Shape>> owned{std::make_shared<Circle>(), nullptr};
    EXPECT_NE(ExtensionList::TypeCast<std::shared_ptr<Circle>>(owned)[0], nullptr);
    EXPECT_THROW(ExtensionList::TypeCast<std::shared_ptr<Square>>(owned), std::bad_cast);
}

TEST(ExtensionList, TextCleanUp) {
    const std::vector<const char*> raw{"a", "", nullptr, "b"};
    EXPECT_EQ(ExtensionList::RmvNull(raw), (std::vector<std::string>{"a", "b"}));
    const std::vector<std::optional<std::string>> optional{"a", std::nullopt, "", "b"};
    EXPECT_EQ(ExtensionList::RmvNull(optional), (std::vector<std::string>{"a", "b"}));

    const std::vector<std::string> spaced{"a b", "", " \t", "c\n"};
    // Empty texts are dropped before the spaces are removed. The "" disappears, but " \t" passes,
    // becomes empty and stays, which gives the two bars side by side in the joined text below.
    EXPECT_EQ(ExtensionList::RmvSpc(spaced), (std::vector<std::string>{"ab", "", "c"}));
    EXPECT_EQ(ExtensionList::RmvSpcStr(spaced, "|"), "ab||c");
    const std::array<std::string, 3> arr{"a", "blank ", "  "};
    EXPECT_EQ(ExtensionArray::RmvSpc(arr), (std::vector<std::string>{"a", "blank", ""}));
    EXPECT_EQ(ExtensionArray::RmvNull(arr).size(), 3u);

    const std::vector<std::string> numbers{"1", "", "22"};
    // Empty texts are skipped before the parser sees them; std::stoi would throw on "".
    const auto parsed = ExtensionList::Parse<int>(numbers, [](const std::string& s) { return std::stoi(s); });
    EXPECT_EQ(parsed, (std::vector<int>{1, 22}));
    // The parser receives texts with their spaces intact: "blank " counts 6 and the two spaces
    // count 2.
    EXPECT_EQ(ExtensionArray::Parse<std::size_t>(arr, [](const std::string& s) { return s.size(); }),
              (std::vector<std::size_t>{1, 6, 2}));
}

TEST(ExtensionList, PrintLogsTheJoinedTexts) {
    // Has to exist before the calls to Print. Each call logs one joined entry, not one per
    // element.
    engine::LogCapture capture;
    ExtensionList::Print(std::vector<int>{1, 2, 3}, "-");
    ExtensionArray::Print(std::array<std::string, 2>{"x", "y"}, ", ");
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].message, "1-2-3");
    EXPECT_EQ(capture.Entries()[1].message, "x, y");
}
