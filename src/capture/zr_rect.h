#pragma once
// A rectangle of the view in pixels: the whole image, the trim rectangle or a cleared area.
// Right and Bottom lie just outside it. Editing may leave it inverted; Normalized() mends that.
struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

class TZrRect {
 public:
  constexpr TZrRect() = default;
  constexpr TZrRect(int left, int top, int right, int bottom)
      : Left(left), Top(top), Right(right), Bottom(bottom) {}

  /// |Right - Left| and |Bottom - Top|. Throws Exception when the distance does not fit.
  int Width() const;
  int Height() const;
  bool IsEmpty() const { return Left == Right || Top == Bottom; }
  bool Contains(TPoint point) const {
    return point.X >= Left && point.X < Right && point.Y >= Top && point.Y < Bottom;
  }

  /// Swaps Left and Right when Right < Left, Top and Bottom when Bottom < Top.
  void Normalize();
  TZrRect Normalized() const;
  TZrRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  /// The common part of two normalised rectangles; (0, 0, 0, 0) when they do not meet.
  TZrRect Intersect(const TZrRect& other) const;

  friend bool operator==(const TZrRect&, const TZrRect&) = default;

  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};
