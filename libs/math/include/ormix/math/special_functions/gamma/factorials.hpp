// SPDX-License-Identifier: MIT
//===-- ormix/math/special_functions/gamma/factorials.hpp: the factorials up to 170! --===//
//
// Entry i holds i! rounded to nearest in the 64-bit-significand long double
// format.  Up to 25! the entries are exact (decimal); from 26! on they are
// written as 64-bit significand times a power of two, each the exact
// rounding of the integer.  170! is the largest factorial below DBL_MAX.
//
// Every entry has at most 64 significant bits, so a binary128 long double
// holds it exactly, and the double entry (its rounding to nearest) is the
// same as with x87.  An IBM double-double (106 bits) holds it exactly too,
// as a double rounded to nearest and the remainder, and converts to that
// double.  A binary64 long double rounds the literal straight to
// double, which gives that double too: rounding the exact 64-bit value once.
#ifndef ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_FACTORIALS_HPP
#define ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_FACTORIALS_HPP

#include <array>
#include <cassert>
#include <cfloat>

namespace ormix::math {

static_assert(LDBL_MANT_DIG == 64 || LDBL_MANT_DIG == 113 || LDBL_MANT_DIG == 106 ||
                  LDBL_MANT_DIG == 53,
              "the factorial table is written for x87, binary128, double-double or binary64 "
              "long double");

// Declared without a body, so a type that has no specialization compiles but fails at link time
// rather than falling back to a computed product. T cannot be deduced from the unsigned argument
// and must be named by the caller, as gamma_imp does. The name states the contract: i must be at
// most 170, and there is no error policy to report anything larger. 171! is about 1.24e309, beyond
// DBL_MAX.
template <class T>
T unchecked_factorial(unsigned i);

// A full specialization is not implicitly inline, so the keyword is needed for a header included
// in several translation units. An entry's position is its argument, so the order must not change;
// a dropped entry would shift all later ones and leave a silent zero at the end. 25! has 84 bits,
// 22 of them trailing zeros, so 62 significant bits fit in 64; 26! needs 66 and is the first to be
// rounded. Powers of two give a quick check: 32! = 31! * 2^5 has the significand of 31! with the
// exponent raised from 49 to 54.
template <>
inline long double unchecked_factorial<long double>(unsigned i) {
  // clang-format off
  // Exact: entry i is i! rounded once to a 64-bit significand (i! itself up to 25!), checked by
  // scripts/table_provenance.py.
  static constexpr std::array<long double, 171> factorials = {{
      1.0L,  // 0!
      1.0L,  // 1!
      2.0L,  // 2!
      6.0L,  // 3!
      24.0L,  // 4!
      120.0L,  // 5!
      720.0L,  // 6!
      5040.0L,  // 7!
      40320.0L,  // 8!
      362880.0L,  // 9!
      3628800.0L,  // 10!
      39916800.0L,  // 11!
      479001600.0L,  // 12!
      6227020800.0L,  // 13!
      87178291200.0L,  // 14!
      1307674368000.0L,  // 15!
      20922789888000.0L,  // 16!
      355687428096000.0L,  // 17!
      6402373705728000.0L,  // 18!
      121645100408832000.0L,  // 19!
      2432902008176640000.0L,  // 20!
      51090942171709440000.0L,  // 21!
      1124000727777607680000.0L,  // 22!
      25852016738884976640000.0L,  // 23!
      620448401733239439360000.0L,  // 24!
      15511210043330985984000000.0L,  // 25!
      0xa6cc24f51bf75649p+25L,  // 26!
      0x8cbc3f2ecf98b0cdp+30L,  // 27!
      0xf6496e91eb4b3567p+34L,  // 28!
      0xdf328c343d3c2866p+39L,  // 29!
      0xd13f6370f96865dfp+44L,  // 30!
      0xcab56855719d22b0p+49L,  // 31!
      0xcab56855719d22b0p+54L,  // 32!
      0xd10b13981d2a0bc6p+59L,  // 33!
      0xde1bc4d19efcac82p+64L,  // 34!
      0xf2ee5f4545e45caep+69L,  // 35!
      0x88a61596f7507422p+75L,  // 36!
      0x9e0008f68df50647p+80L,  // 37!
      0xbba00aa4c892f775p+85L,  // 38!
      0xe4ab0cf8d4731d96p+90L,  // 39!
      0x8eeae81b84c7f27ep+96L,  // 40!
      0xb71cf96342202eb1p+101L,  // 41!
      0xf056075246ca3d49p+106L,  // 42!
      0xa179cceb478fe12dp+112L,  // 43!
      0xde0779c38265d59ep+117L,  // 44!
      0x9c1d419d77af9a33p+123L,  // 45!
      0xe06a0e525c0c6da9p+128L,  // 46!
      0xa4cde2847b992088p+134L,  // 47!
      0xf734d3c6b965b0cdp+139L,  // 48!
      0xbd44722425f1db5dp+145L,  // 49!
      0x93dd792c3da4f360p+151L,  // 50!
      0xeba8f91e823ee3e2p+156L,  // 51!
      0xbf794a68c9d31927p+162L,  // 52!
      0x9e90719ec722d0d5p+168L,  // 53!
      0x85c9dfddf8056033p+174L,  // 54!
      0xe5f2f8c582493d58p+179L,  // 55!
      0xc93499acd20015adp+185L,  // 56!
      0xb332d8ddeb08134ep+191L,  // 57!
      0xa26614891cff517fp+197L,  // 58!
      0x95b61aee66bb5f21p+203L,  // 59!
      0x8c5ab93f804fa92fp+209L,  // 60!
      0x85c67890864bed41p+215L,  // 61!
      0x819844cc02198dd7p+221L,  // 62!
      0xff23c771a4224f3fp+226L,  // 63!
      0xff23c771a4224f3fp+232L,  // 64!
      0x81902b47b5596c3ep+239L,  // 65!
      0x859caca1f30437a0p+245L,  // 66!
      0x8be004b98a686a3bp+251L,  // 67!
      0x949e0505230ef0dfp+257L,  // 68!
      0xa03a5d6989cc1bb0p+263L,  // 69!
      0xaf3fd62b6eb73e49p+269L,  // 70!
      0xc26ad1982ed34919p+275L,  // 71!
      0xdab82bcb34adb23cp+281L,  // 72!
      0xf97a11f3c8161f4cp+287L,  // 73!
      0x903a9260efacca18p+294L,  // 74!
      0xa904a38998de7cd4p+300L,  // 75!
      0xc8b582336588343cp+306L,  // 76!
      0xf17a60a5d627ded8p+312L,  // 77!
      0x932692e50e804bccp+319L,  // 78!
      0xb5a39d52bde65d90p+325L,  // 79!
      0xe30c84a76d5ff4f4p+331L,  // 80!
      0x8fadebf1f336b902p+338L,  // 81!
      0xb816d64dff9e1d0bp+344L,  // 82!
      0xeebd9ded27810daap+350L,  // 83!
      0x9cac6fa3a1ecb0f7p+357L,  // 84!
      0xd0150445530e5b09p+363L,  // 85!
      0x8bce1ede93cda52ap+370L,  // 86!
      0xbe0c31f690eb8c85p+376L,  // 87!
      0x82a8625983a1f09bp+383L,  // 88!
      0xb5b228c47b0d3298p+389L,  // 89!
      0xff8289544d0a8f26p+395L,  // 90!
      0xb5a6cda1eec581c5p+402L,  // 91!
      0x828fe3cc639df545p+409L,  // 92!
      0xbdb9170500c18869p+415L,  // 93!
      0x8b53ece7ac8e202dp+422L,  // 94!
      0xced093a7e422f7c3p+428L,  // 95!
      0x9b1c6ebdeb1a39d2p+435L,  // 96!
      0xeb1717d7d853bfa3p+441L,  // 97!
      0xb3fdae4141a01eb8p+448L,  // 98!
      0x8b3634c678c1d7c3p+455L,  // 99!
      0xd984b2761caee120p+461L,  // 100!
      0xaba2b4d132a1fda3p+468L,  // 101!
      0x88c5a816b459161ep+475L,  // 102!
      0xdc1e1a848a3f5f99p+481L,  // 103!
      0xb2d8758bb0537dacp+488L,  // 104!
      0x92b5906c96a47d17p+495L,  // 105!
      0xf2fcb733d9806f2ep+501L,  // 106!
      0xcb1f412557d15cf1p+508L,  // 107!
      0xab625ef78218a66bp+515L,  // 108!
      0x91f1c4dec4c8fdb7p+522L,  // 109!
      0xfad78a5ee2397413p+528L,  // 110!
      0xd986e9fe482dd2a8p+535L,  // 111!
      0xbe560cbe7f281853p+542L,  // 112!
      0xa807f7402c41657ap+549L,  // 113!
      0x95a71835276a3e60p+556L,  // 114!
      0x86741fbfc169740ap+563L,  // 115!
      0xf3b2798b8e8f2253p+569L,  // 116!
      0xdec12319904ed560p+576L,  // 117!
      0xcd5a0c5b9108acb4p+583L,  // 118!
      0xbee9b77d20d61090p+590L,  // 119!
      0xb2fb1c054ec8af87p+597L,  // 120!
      0xa931607d0479b5edp+604L,  // 121!
      0xa1430ff728440166p+611L,  // 122!
      0x9af6715780b15958p+618L,  // 123!
      0x961ebdccc4abce8dp+625L,  // 124!
      0x929a0559f80fc7b6p+632L,  // 125!
      0x904f9d44902f8897p+639L,  // 126!
      0x8f2efe0a070f2986p+646L,  // 127!
      0x8f2efe0a070f2986p+653L,  // 128!
      0x904d5c061b1d47d9p+660L,  // 129!
      0x928e91763389bcf9p+667L,  // 130!
      0x95fde8def8bef766p+674L,  // 131!
      0x9aadd825f084ef22p+681L,  // 132!
      0xa0b8a2976bea2079p+688L,  // 133!
      0xa8414a3684f919ffp+695L,  // 134!
      0xb174dc45803eb96ap+702L,  // 135!
      0xbc8c2a09d842a501p+709L,  // 136!
      0xc9ce04fe8977549bp+716L,  // 137!
      0xd9921d626c34a737p+723L,  // 138!
      0xec44abe8e1812d96p+730L,  // 139!
      0x81358e035b52a4eep+738L,  // 140!
      0x8e54fe6fb29909aep+745L,  // 141!
      0x9de64a43ea21c6bdp+752L,  // 142!
      0xb06746f7df91bc08p+759L,  // 143!
      0xc6742fd6db83f388p+766L,  // 144!
      0xe0cf9e3164ab79e1p+773L,  // 145!
      0x803668382b69cb82p+781L,  // 146!
      0x933e7bb081db7fb7p+788L,  // 147!
      0xaa403f041625cbacp+795L,  // 148!
      0xc62ec95ac1c7ff16p+802L,  // 149!
      0xe83ed3f65b165eeep+809L,  // 150!
      0x88fd0f064fba31fep+817L,  // 151!
      0xa2ac81d77ead1b5ep+824L,  // 152!
      0xc2723333956aeab7p+831L,  // 153!
      0xe9f1659a0fc4a264p+838L,  // 154!
      0x8da52884478c0e52p+846L,  // 155!
      0xaca149613732b174p+853L,  // 156!
      0xd3bdd4013db42da9p+860L,  // 157!
      0x82af28d8c415342ep+868L,  // 158!
      0xa25594bd439256d1p+875L,  // 159!
      0xcaeaf9ec9476ec86p+882L,  // 160!
      0xff3b8e5b92bd9580p+889L,  // 161!
      0xa183b015f2dbf89bp+897L,  // 162!
      0xcdadb23bf3441e95p+904L,  // 163!
      0x83c3462e67d7a398p+912L,  // 164!
      0xa9d9b877d1dbf8e2p+919L,  // 165!
      0xdc465b3b642946c5p+926L,  // 166!
      0x8fb1e583be56ed2ap+934L,  // 167!
      0xbc997d3ce9d21747p+941L,  // 168!
      0xf902a75a6cb762bcp+948L,  // 169!
      0xa55bc3220c31c791p+956L,  // 170!
  }};
  // clang-format on
  assert(i < factorials.size());
  // operator[] does no range check and the assert vanishes under NDEBUG, so the caller must keep i
  // in range. gamma_imp does: zero has already been reported as a pole, and z is integral from 1
  // to 169, so i runs from 0 to 168 and the subtraction cannot wrap. For z = 5 it asks for entry 4
  // and gets 24. When its recurrence rounds up to exactly 1, it asks for entry 0, and the factor 1
  // leaves the accumulated quotient unchanged.
  return factorials[i];
}

// The long double entry rounded to nearest double; for every i up to 170
// this is also i! rounded directly to double.
template <>
inline double unchecked_factorial<double>(unsigned i) {
  // This must follow the long double specialization, which has to be declared before its first
  // use. The range check is left to that call. The cast cannot overflow, since 170! is about
  // 7.26e306. Up to 22! it is also exact: 22! has 70 bits, 19 of them trailing zeros, leaving 51
  // for the 53-bit significand. 23! needs 56 and is the first that double has to round.
  return static_cast<double>(unchecked_factorial<long double>(i));
}

}  // namespace ormix::math

#endif  // ORMIX_MATH_SPECIAL_FUNCTIONS_GAMMA_FACTORIALS_HPP
