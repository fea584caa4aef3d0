#pragma once
// The built-in shapes, made once in code and shared by every renderer that names them. Sizes follow the
// usual engine primitives: Box 1 x 1 x 1, Sphere 1 across, Capsule and Cylinder 1 across and 2 high, Cone
// 1 across and 1 high (apex up), all centred on the origin; Plane 10 x 10 on x–z facing up; Quad 1 x 1 on
// x–y facing -z (towards a camera looking down +z). Front faces wind clockwise seen from outside.
#include <cstdint>
#include <span>

#include "engine/core/FieldVisitor.h"

namespace engine {

class Mesh;

enum class PrimitiveType : std::uint8_t { None, Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };
std::span<const EnumName> EnumNames(PrimitiveType);

/// The shared mesh of `type`; null for None.
const Mesh* PrimitiveMesh(PrimitiveType type);

}  // namespace engine
