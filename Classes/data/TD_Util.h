#pragma once
// Screen geometry on whole points (y up, angles in degrees growing clockwise), splitting of table
// cells, and text conversion between UTF-8 and GBK. Stateless.
#include <string>

#include "engine/base/Boxed.h"
#include "engine/base/RefVector.h"

class TD_Util {
public:
    // Direction from point 1 to point 2: right 360 (never 0), down 90, left 180, up 270. Two equal
    // points give 360.
    static float GetAngle(int x1, int y1, int x2, int y2);
    // Euclidean distance truncated to int.
    static int GetDistance(int x1, int y1, int x2, int y2);
    // A point on a circle; the degree factor is 0.01745, the same one the projectiles were tuned on.
    static float GetAngleX(int x, int r, int deg);
    static float GetAngleY(int y, int r, int deg);
    // Boxes from their smallest corner; sharing an edge or a corner counts as touching.
    static bool intersectRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);
    static bool intersectPoint(int x, int y, int w, int h, int px, int py);
    // A square of half-side r around point 2, despite the name.
    static bool intersectCircle(int x1, int y1, int x2, int y2, int r);
    // Manhattan distance.
    static int getGValue(int x1, int y1, int x2, int y2);

    // Appends the pieces of `text` cut at any character of `separators` to `out` (not cleared
    // first). Pieces between adjacent separators or before a leading one are dropped, yet a text
    // ending in a separator gives one final empty piece and an empty text gives one empty piece:
    // the table formats rely on both ("1,2," has three values).
    static void splitString(std::string text, std::string separators, engine::RefVector<engine::RefString>* out);

    // 2: empty or plain ASCII; 1: valid UTF-8 with multi-byte characters; 0: not UTF-8.
    static int IsTextUTF8(const char* str, unsigned long length);
    // Converts in place; 0 on success, -1 (text unchanged) on any failure, also for "" and " ".
    static int code_convert(std::string& text, const char* from, const char* to);
    // Both return 2 for ASCII text, which needs no conversion, else code_convert's result.
    static int GBKToUTF8(std::string& text);
    static int UTF8ToGBK(std::string& text);
};
