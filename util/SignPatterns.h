#pragma once
// Sign-pattern constants: one vector per string of the letters n, z, p (one
// letter per component, read as -1, 0, +1), declared with the letters ranked
// n, z, p and the first component varying slowest: nn, nz, np, zn, ... pp.
//
// The preprocessor spells out the names and each value is read back from its
// own name at compile time, so a name can never carry the wrong value and no
// one types 117 declarations by hand. Usage, for a macro F(name):
//   TREAD_SIGN_PATTERNS_3(F)   expands to F(nnn) F(nnz) ... F(ppp)

namespace signpattern {

// -1, 0 or +1 for the letter at position i of a pattern name ("nzp").
constexpr int Sign(const char* name, int i) { return name[i] == 'n' ? -1 : (name[i] == 'p' ? 1 : 0); }

}  // namespace signpattern

// One more letter after `prefix`, in the order n, z, p.
#define TREAD_SIGNS_1(F, prefix) F(prefix##n) F(prefix##z) F(prefix##p)
#define TREAD_SIGNS_2(F, prefix) \
    TREAD_SIGNS_1(F, prefix##n) TREAD_SIGNS_1(F, prefix##z) TREAD_SIGNS_1(F, prefix##p)
#define TREAD_SIGNS_3(F, prefix) \
    TREAD_SIGNS_2(F, prefix##n) TREAD_SIGNS_2(F, prefix##z) TREAD_SIGNS_2(F, prefix##p)
#define TREAD_SIGNS_4(F, prefix) \
    TREAD_SIGNS_3(F, prefix##n) TREAD_SIGNS_3(F, prefix##z) TREAD_SIGNS_3(F, prefix##p)

// All 9, 27 or 81 names of 2, 3 or 4 letters, in declaration order.
#define TREAD_SIGN_PATTERNS_2(F) TREAD_SIGNS_2(F, )
#define TREAD_SIGN_PATTERNS_3(F) TREAD_SIGNS_3(F, )
#define TREAD_SIGN_PATTERNS_4(F) TREAD_SIGNS_4(F, )
