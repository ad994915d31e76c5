#pragma once

#include "enemies/BoundPool.hpp"
#include "enemies/DVThienThach.hpp"

// The pool classes of the meteorite kinds: each binds its pool's Recycle of
// itself to the OnRecyle of its object's DVThienThach when created.
template <class K>
using ThienThachKind = BoundPool<K, DVThienThach>;

class ThienThach1 : public ThienThachKind<ThienThach1> {};
class ThienThach2 : public ThienThachKind<ThienThach2> {};
class ThienThach3 : public ThienThachKind<ThienThach3> {};
class ThienThach4 : public ThienThachKind<ThienThach4> {};
class ThienThach5 : public ThienThachKind<ThienThach5> {};
class ThienThach6 : public ThienThachKind<ThienThach6> {};
class ThienThach7 : public ThienThachKind<ThienThach7> {};
class ThienThach8 : public ThienThachKind<ThienThach8> {};
class ThienThach9 : public ThienThachKind<ThienThach9> {};
