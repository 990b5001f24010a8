#include "platform/Math.h"

#include <algorithm>
#include <climits>

namespace horde {
namespace {

// Hex digit value, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Beyond this |sin x| the y and z turns can no longer be told apart (x is about +-90).
constexpr float kGimbalLockSin = 0.9999995f;

// Degrees wrapped into [0, 360), with -0 and values that round up to 360 folded to 0.
float WrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f || r == 0.0f) r = 0.0f;
  return r;
}

}  // namespace

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
  t = math::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Vec2::SignedAngle(Vec2 a, Vec2 b) {
  float cross = a.x * b.y - a.y * b.x;
  float dot = Dot(a, b);
  if (cross == 0.0f && dot == 0.0f) return 0.0f;  // a zero vector has no direction
  float deg = std::atan2(cross, dot) * kRad2Deg;
  return deg <= -180.0f ? 180.0f : deg;
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
  t = math::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 q{x, y, z};
  Vec3 t = Vec3::Cross(q, v) * 2.0f;
  return v + t * w + Vec3::Cross(q, t);
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
  Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;  // z first, then x, then y
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n.SqrLength() == 0.0f) return Identity();
  float h = deg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = math::Clamp01(t);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {  // the shorter arc goes to -b, the same rotation
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa, wb;
  if (dot > 0.9995f) {  // nearly equal: the sine ratio loses precision, lerp instead
    wa = 1.0f - t;
    wb = t;
  } else {
    float theta = std::acos(dot);
    float s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quat r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  if (len > 0) r = {r.x / len, r.y / len, r.z / len, r.w / len};
  return r;
}

float Quat::Angle(Quat a, Quat b) {
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  if (dot >= 1.0f) return 0.0f;
  return 2.0f * std::acos(dot) * kRad2Deg;
}

Vec3 Quat::EulerAngles() const {
  // Most objects turn about z alone or not at all: the same angles as below
  // (the other two read as exactly 0), for one arc tangent.
  if (x == 0 && y == 0 && std::isfinite(z) && std::isfinite(w)) {
    float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    return {0, 0, WrapDegrees(std::atan2(m10, m11) * kRad2Deg)};
  }
  // Rows of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
  float m01 = 2 * (x * y - w * z), m00 = 1 - 2 * (y * y + z * z);
  float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
  float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
  float m12 = 2 * (y * z - w * x);
  float sx = math::Clamp(-m12, -1.0f, 1.0f);
  float ax, ay, az;
  if (std::fabs(sx) < kGimbalLockSin) {
    ax = std::asin(sx);
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {  // gimbal lock: y and z turn about the same axis, put it all on y
    ax = sx > 0 ? kPi / 2 : -kPi / 2;
    az = 0;
    ay = sx > 0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
  }
  return {WrapDegrees(ax * kRad2Deg), WrapDegrees(ay * kRad2Deg), WrapDegrees(az * kRad2Deg)};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

bool Color::FromHex(const char* text, Color& c) {
  if (!text || text[0] != '#') return false;
  int digits = 0;
  while (digits < 9 && text[1 + digits] != '\0') ++digits;
  if (digits != 6 && digits != 8) return false;
  float parts[4] = {0, 0, 0, 1};
  for (int i = 0; i < digits / 2; ++i) {
    int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  c = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0.0f) return {v, v, v, 1};
  float h6 = (h - std::floor(h)) * 6.0f;  // hue wraps: 1 is red again
  int sector = static_cast<int>(std::floor(h6));
  float f = h6 - static_cast<float>(sector);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector % 6) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

namespace math {

float Round(float v) {
  if (!std::isfinite(v)) return v;
  float fl = std::floor(v);
  float diff = v - fl;  // exact in float
  if (diff > 0.5f) return fl + 1.0f;
  if (diff < 0.5f) return fl;
  return std::fmod(fl, 2.0f) == 0.0f ? fl : fl + 1.0f;
}

int RoundToInt(float v) {
  if (std::isnan(v)) return 0;
  float r = Round(v);
  if (r >= 2147483648.0f) return INT_MAX;
  if (r < -2147483648.0f) return INT_MIN;
  return static_cast<int>(r);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float EaseInOut(float t) {
  t = Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}

namespace {

constexpr float kMinSmoothTime = 0.0001f;  // a zero smooth time would divide by zero

// The spring's decay over one step: a cheap, stable stand-in for exp(-x).
float DampFactor(float smoothTime, float dt, float& omega) {
  omega = 2.0f / smoothTime;
  float x = omega * dt;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

template <class V>
V SmoothDampVec(V current, V target, V& velocity, float smoothTime, float dt, float maxSpeed) {
  if (!(dt > 0.0f)) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  float omega;
  float e = DampFactor(smoothTime, dt, omega);
  V change = current - target;
  V originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float sq = change.SqrLength();
  if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
  target = current - change;
  V temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * e;
  V output = target + (change + temp) * e;
  if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {  // never overshoot
    output = originalTo;
    velocity = V{};
  }
  return output;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  if (!(dt > 0.0f)) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  float omega;
  float e = DampFactor(smoothTime, dt, omega);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  if ((originalTo - current > 0.0f) == (output > originalTo)) {  // never overshoot
    output = originalTo;
    velocity = 0.0f;
  }
  return output;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt,
                float maxSpeed) {
  return SmoothDampVec(current, target, velocity, smoothTime, dt, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
  return SmoothDampVec(current, target, velocity, smoothTime, dt, maxSpeed);
}

}  // namespace math
}  // namespace horde
