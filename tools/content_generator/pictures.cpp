/*
 * Turns one picture description into a finished canvas: a switch on the shape picks a drawing
 * function, which paints from back to front with sizes taken from the width and height. Movement,
 * frame and frame count first become a pose, and the drawing function applies the parts of it that
 * suit its shape. Details such as hills, flowers or ears come from a generator seeded with text of
 * the description, so the order of draws decides the look. Shapes that tilt or scale as a whole
 * set a placement on the canvas and reset it before the label, whose box then gets its own share
 * of the pose. Nothing is kept between calls except constant tables.
 */
#include "pictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace iPelmar::ContentGen {

namespace {

constexpr double Pi = 3.14159265358979323846;

using Points = std::vector<std::pair<double, double>>;

// Small deterministic random numbers from a seed text, so a picture is the same on every build.
class Dice {
public:
    // The | 1 keeps the state from ever starting at zero: the shifts and exclusive-ors in Next
    // would turn zero into zero for good, and every draw would be 0.
    explicit Dice(const std::string& seed) : state_(static_cast<std::uint64_t>(std::hash<std::string>{}(seed)) | 1) {}
    // One xorshift step. The top 53 bits, as many as a double holds exactly, are divided by 2 to
    // the 53rd, so the result can be 0 but never reaches 1.
    double Next() {  // 0..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }
    // Gives 0 to n - 1 for a positive n: with n = 3 a draw of 0.5 gives 1 and a draw of 0.99 gives
    // 2. The min keeps the result an index below n even if the product were rounded up to n.
    int Pick(int n) { return std::min(n - 1, static_cast<int>(Next() * n)); }

private:
    std::uint64_t state_;
};

Colour ToColour(const Rgb& c) { return Colour::Of(c.R, c.G, c.B); }

// What the frame of an animated sheet changes.
struct Pose {
    // Dx is multiplied by the picture's width and Dy by its height, so one pose suits every size.
    // Negative Dy moves up: -0.16 in a picture 200 high is 32 pixels.
    double Dx = 0, Dy = 0;         // whole-picture shift, in picture units (fraction of height for Dy)
    double Scale = 1, Angle = 0;   // whole picture, about its centre
    // Used by the guide and the figure only, which stretch about their ground line; PlaceWhole
    // does not pass it on.
    double SquashX = 1, SquashY = 1;
    // Below 0.15 both creatures draw a closed mouth as a line, so the default and the idle value
    // of 0.05 count as closed.
    double Mouth = 0.1;            // 0 closed .. 1 wide open
    bool EyesClosed = false;
    double ArmLeft = 0, ArmRight = 0;  // radians from hanging down, outwards positive
    double Legs = 0;                   // -1 .. 1 stride
    float Brightness = 0;              // -1 darker .. 1 lighter
};

// Computes the pose from the description alone, so frames can be drawn in any order. A frame count
// of 0 or less is treated as 1 to keep the division valid. Frame itself is not limited and must
// not be negative, because Talk uses it as an index.
Pose PoseOf(const PictureSpec& p) {
    Pose pose;
    const int n = std::max(1, p.FrameCount);
    const int i = p.Frame;
    // Phase from a point off the frame, so no two frames of a cycle fall on one value of a sine.
    const double t = (i + 0.1) / n;
    // The offset of 0.1 matters most in short sheets. With two frames t is 0.05 and 0.55, giving
    // about 0.31 and -0.31; without the offset both sines would be 0 and the two frames would look
    // alike.
    const double wave = std::sin(2 * Pi * t);
    switch (p.Movement) {
        case Motion::None: break;
        case Motion::Idle:
            pose.SquashY = 1 + 0.035 * wave;
            pose.SquashX = 1 - 0.02 * wave;
            pose.ArmLeft = 0.25 + 0.15 * wave;
            pose.ArmRight = 0.25 - 0.15 * wave;
            // The blink falls on the last frame and needs at least three frames; in a shorter
            // sheet the eyes would be shut half of the time or always.
            pose.EyesClosed = n >= 3 && i == n - 1;
            pose.Mouth = 0.05;
            break;
        case Motion::Talk: {
            // The openings are uneven so that the mouth does not swing regularly, and all lie
            // above 0.15, so a talking creature never falls back to the closed mouth. From the
            // seventh frame on the table repeats.
            static const double mouths[] = {0.2, 0.9, 0.45, 1.0, 0.3, 0.75};
            pose.Mouth = mouths[i % 6];
            pose.ArmLeft = 0.3;
            pose.ArmRight = 1.2 + 0.6 * std::abs(wave);
            pose.SquashY = 1 + 0.02 * (i % 2);
            break;
        }
        case Motion::Hop: {
            // Crouch, take off, top, come down.
            const double height = std::sin(Pi * t);
            // Half a sine, so the creature rises and lands once per sheet. With four frames the
            // height is about 0.08, 0.76, 1.00 and 0.65 of the full jump, which is 16 percent of
            // the picture's height.
            pose.Dy = -0.16 * height;
            // Only frame 0 crouches: it is flattened and widened with the legs together, while all
            // later frames are stretched with the arms thrown up. A hop of a single frame
            // therefore shows just the crouch.
            const bool crouch = i == 0;
            pose.SquashY = crouch ? 0.88 : 1.04;
            pose.SquashX = crouch ? 1.1 : 0.97;
            pose.ArmLeft = pose.ArmRight = crouch ? 0.5 : 2.3;
            pose.Legs = crouch ? 0 : 0.4;
            pose.Mouth = crouch ? 0.2 : 0.6;
            break;
        }
        // The scale runs from 0.84 up to 1 and never beyond, so a pulsing shape does not outgrow
        // its picture. Brightness follows it from 0 to 0.25: at t = 0.5 the scale is 1 and the
        // brightness 0.25.
        case Motion::Pulse: pose.Scale = 0.84 + 0.16 * (0.5 - 0.5 * std::cos(2 * Pi * t)); pose.Brightness = static_cast<float>(0.25 * (pose.Scale - 0.84) / 0.16); break;
        case Motion::Blink:
            pose.EyesClosed = i % 2 == 1;
            // Shapes without eyes show the blink through this change of brightness alone.
            pose.Brightness = i % 2 == 1 ? 0.35f : 0.0f;
            break;
        case Motion::Walk:
            pose.Legs = wave;
            pose.Dx = 0.04 * wave;
            // The body is highest when the stride passes through zero, which happens twice in a
            // cycle, hence the absolute value. The arms below swing against each other because the
            // wave enters them with opposite signs.
            pose.Dy = -0.02 * std::abs(std::cos(2 * Pi * t));
            pose.ArmLeft = 0.3 + 0.4 * wave;
            pose.ArmRight = 0.3 - 0.4 * wave;
            break;
        case Motion::Wave:
            pose.ArmRight = 2.0 + 0.7 * wave;
            pose.ArmLeft = 0.3;
            pose.Angle = 0.12 * wave;
            pose.Mouth = 0.5;
            break;
    }
    return pose;
}

// Lowercase copy, for looking at a label's words.
std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which bytes outside ASCII can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives ten corners, 36 degrees apart, alternating between the outer and the inner radius. The
// start at -Pi / 2 puts the first tip straight up, since y grows downwards: corner 0 is (cx, cy -
// outer) when turn is 0.
Points StarPoints(double cx, double cy, double outer, double inner, double turn = 0) {
    Points pts;
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 == 0 ? outer : inner;
        const double a = -Pi / 2 + k * Pi / 5 + turn;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

// The whole-picture pose of shapes that have no limbs of their own.
void PlaceWhole(Canvas& c, const Pose& pose, int w, int h) {
    // The placement stays on the canvas for the drawing calls that follow, so each caller resets
    // it before its text. The label is then placed by the caller and stays upright even when the
    // shape is tilted.
    Placement pl;
    pl.PivotX = w / 2.0;
    pl.PivotY = h / 2.0;
    pl.Dx = pose.Dx * w;
    pl.Dy = pose.Dy * h;
    pl.Scale = pose.Scale;
    pl.Angle = pose.Angle;
    c.SetPlacement(pl);
}

// The sign of b chooses the direction and its size the amount, so a brightness of 0 goes through
// Lighter with 0.
Colour Brighten(Colour c, float b) { return b >= 0 ? c.Lighter(b) : c.Darker(-b); }

// ---- guide and figures ----

// The guide: a round blue-ish creature with two antennae, big eyes, a pale belly and orange feet.
// Drawn in a 150 x 200 design box standing at its bottom centre, scaled to the picture.
void DrawGuide(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    const Pose pose = PoseOf(p);
    const Colour body = ToColour(p.Color);
    const Colour dark = body.Darker(0.45f), belly = body.Lighter(0.65f);
    const Colour feet = Colour::Of(245, 150, 40), knob = Colour::Of(255, 214, 60);
    const Colour ink = Colour::Of(30, 30, 45), white{1, 1, 1};
    // The smaller ratio wins, so the whole design box fits whatever the picture's proportions; the
    // spare room of a wide picture is left at the sides.
    const double s = std::min(w / 150.0, h / 205.0);
    // Leave room above for the hop: the creature is 0.8 of the picture high.
    const double k = s * 0.8 * 205.0 / 200.0;
    // The origin is the ground between the feet. In a picture of 150 x 205, k is 0.82 and the
    // ground lies at 202. At the top of a four-frame hop the stretched antennae reach about 168
    // above it and the jump adds about 33, leaving some 1.6 pixels, so a taller jump or body would
    // be cut off.
    const double baseX = w / 2.0 + pose.Dx * w, baseY = h - 3 * s + pose.Dy * h;
    // X and Y apply the squash about the ground line, so the feet stay put while the body
    // stretches. L leaves it out, which keeps eyes, hands and knobs round; the body's ellipses
    // multiply it in themselves.
    auto X = [&](double x) { return baseX + x * k * pose.SquashX; };
    auto Y = [&](double y) { return baseY + y * k * pose.SquashY; };  // y upwards negative
    auto L = [&](double v) { return v * k; };

    // Feet (stride for walk and hop).
    for (int side : {-1, 1}) {
        // The sign of side makes the feet take turns: a stride of 0.4 lifts the right foot by 2.4
        // units, while the left gets a negative lift that the max turns into 0, so no foot sinks
        // into the ground.
        const double lift = pose.Legs * side * 6;
        c.Ellipse(X(side * 24), Y(-10 - std::max(0.0, lift)), L(20), L(10), feet.Darker(0.2f));
        c.Ellipse(X(side * 24), Y(-12 - std::max(0.0, lift)), L(18), L(8), feet);
    }
    // Antennae with knobs.
    for (int side : {-1, 1}) {
        // The antennae follow the body: the tips spread when it is squashed wide, and they droop
        // by 4 units while the eyes are closed.
        const double tipX = side * (30 + 8 * pose.SquashX), tipY = -188 + (pose.EyesClosed ? 4 : 0);
        c.Line(X(side * 16), Y(-150), X(tipX), Y(tipY), L(5), dark);
        c.Circle(X(tipX), Y(tipY), L(9), knob);
        c.Circle(X(tipX) - L(3), Y(tipY) - L(3), L(3), white, 0.8f);
    }
    // Arms behind the body's edge, hands in front.
    auto arm = [&](int side, double angle) {
        // An angle of 0 leaves the hand 34 units straight below the shoulder, and Pi / 2 holds it
        // level at the side. The hop's 2.3 gives a negative cosine and lifts it about 23 units
        // above the shoulder. Multiplying by side mirrors the arm so that positive angles point
        // outwards on both sides.
        const double sx = side * 44, sy = -95;
        const double ex = sx + side * 34 * std::sin(angle), ey = sy + 34 * std::cos(angle);
        c.Line(X(sx), Y(sy), X(ex), Y(ey), L(13), dark);
        c.Line(X(sx), Y(sy), X(ex), Y(ey), L(9), body);
        c.Circle(X(ex), Y(ey), L(8), belly);
    };
    // Body.
    c.Ellipse(X(0), Y(-88), L(56) * pose.SquashX, L(70) * pose.SquashY, dark);
    // Slightly smaller than the dark ellipse before it, so 3 units of that one remain visible as
    // an outline. The order of the two calls matters.
    c.Ellipse(X(0), Y(-88), L(53) * pose.SquashX, L(67) * pose.SquashY, body);
    c.Ellipse(X(-14), Y(-122), L(22) * pose.SquashX, L(18) * pose.SquashY, body.Lighter(0.25f), 0.6f);
    c.Ellipse(X(0), Y(-62), L(36) * pose.SquashX, L(38) * pose.SquashY, belly);
    // The arms come after the body and the belly, so a hanging arm lies over them and is not
    // hidden.
    arm(-1, pose.ArmLeft);
    arm(1, pose.ArmRight);
    // Eyes.
    for (int side : {-1, 1}) {
        const double ex = side * 19, ey = -118;
        if (pose.EyesClosed) {
            // Two strokes that meet 4 units lower in the middle form a drooping lid.
            c.Line(X(ex - 11), Y(ey + 2), X(ex), Y(ey + 6), L(4), ink);
            c.Line(X(ex), Y(ey + 6), X(ex + 11), Y(ey + 2), L(4), ink);
        } else {
            c.Ellipse(X(ex), Y(ey), L(14), L(16), white);
            c.Ring(X(ex), Y(ey), L(14.5), L(2), dark);
            c.Circle(X(ex + 3), Y(ey + 2), L(7), ink);
            c.Circle(X(ex + 5), Y(ey - 1), L(2.5), white);
        }
        c.Circle(X(side * 36), Y(-98), L(7), Colour::Of(255, 140, 160), 0.7f);
    }
    // Mouth: a smile that opens.
    const double open = std::clamp(pose.Mouth, 0.0, 1.0);
    if (open < 0.15) {
        Points smile;
        // The angles run from 27 to 153 degrees. As y grows downwards, the middle point at 90
        // degrees lies lowest, at -89, and the ends at about -93, which curves the mouth into a
        // smile.
        for (int a = 0; a <= 8; ++a) {
            const double ang = Pi * (0.15 + 0.7 * a / 8.0);
            smile.emplace_back(X(14 * std::cos(ang)), Y(-96 + 7 * std::sin(ang)));
        }
        for (std::size_t i = 1; i < smile.size(); ++i)
            c.Line(smile[i - 1].first, smile[i - 1].second, smile[i].first, smile[i].second, L(3.5), ink);
    } else {
        // The centre moves down by half the radius, so the mouth opens mostly downwards: fully
        // open mh is 16 and, before squashing, it spans -101 to -69.
        const double mh = 3 + 13 * open;
        c.Ellipse(X(0), Y(-93 + mh / 2), L(13), L(mh), Colour::Of(120, 20, 40));
        c.Ellipse(X(0), Y(-93 + mh * 1.1), L(8), L(mh * 0.45), Colour::Of(240, 100, 120));
    }
    // The role on the belly.
    c.ResetPlacement();
    // X and Y already contain the shift and the squash, so the label rides along with the belly.
    if (!p.Label.empty()) text.Label(c, p.Label, X(-30), Y(-72), L(60), L(26), belly, 40);
}

// A simple creature: body, head, eyes, legs; ears and markings vary with the seed.
void DrawFigure(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    const Pose pose = PoseOf(p);
    // The look follows the colour and the label's first word, so one character is the same in all
    // its sheets ("buddy" and "buddy jumps").
    Dice dice(p.Label.substr(0, p.Label.find(' ')) + "/" + std::to_string(p.Color.R) + "," + std::to_string(p.Color.G) + "," + std::to_string(p.Color.B));
    // Ears are drawn from the dice first and spots second; another draw placed before them would
    // change the look of existing characters. Seed takes no part, and a label without a space is
    // used whole, because substr accepts npos as a length.
    const int ears = dice.Pick(3);
    const bool spots = dice.Next() < 0.5;
    const Colour body = Brighten(ToColour(p.Color), pose.Brightness * 0.5f);
    const Colour dark = body.Darker(0.45f), light = body.Lighter(0.55f);
    const Colour ink = Colour::Of(30, 30, 45), white{1, 1, 1};
    const double s = std::min(w, h) / 100.0;
    const double cx = w / 2.0 + pose.Dx * w, bottom = h - 2 * s + pose.Dy * h;
    // Dx and Dy are left out here because cx and bottom already include them; using PlaceWhole
    // would shift the figure twice.
    Placement pl;
    pl.PivotX = w / 2.0;
    pl.PivotY = h / 2.0;
    pl.Angle = pose.Angle;
    pl.Scale = pose.Scale;
    c.SetPlacement(pl);
    auto X = [&](double x) { return cx + x * s * pose.SquashX; };
    auto Y = [&](double y) { return bottom + y * s * pose.SquashY; };
    auto L = [&](double v) { return v * s; };
    const double headR = 20, bodyRx = 26, bodyRy = 24;
    // Heights are negative above the ground. The head's centre comes to -66: the body's top is at
    // -54 and the head's lower edge at -46, so they overlap by 8 units and no gap shows at the
    // neck.
    const double bodyY = -30, headY = bodyY - bodyRy - headR + 8;
    // Legs.
    for (int side : {-1, 1}) {
        // The feet move apart and together: at a stride of 1 they stand at -20 and 20, at -1 they
        // are at -4 and 4.
        const double swing = pose.Legs * side * 8;
        c.Line(X(side * 12), Y(-16), X(side * 12 + swing), Y(-4), L(9), dark);
        c.Ellipse(X(side * 12 + swing), Y(-4), L(9), L(4.5), dark);
    }
    // Arms.
    for (int side : {-1, 1}) {
        const double angle = side < 0 ? pose.ArmLeft : pose.ArmRight;
        // The extra 0.3 radians below holds the arm away from the body even at angle 0. The arms
        // are drawn before the body, which covers their inner ends.
        const double sx = side * 22, sy = bodyY - 10;
        const double ex = sx + side * 20 * std::sin(angle + 0.3), ey = sy + 20 * std::cos(angle + 0.3);
        c.Line(X(sx), Y(sy), X(ex), Y(ey), L(8), dark);
    }
    c.Ellipse(X(0), Y(bodyY), L(bodyRx + 2), L(bodyRy + 2), dark);
    c.Ellipse(X(0), Y(bodyY), L(bodyRx), L(bodyRy), body);
    c.Ellipse(X(0), Y(bodyY + 6), L(bodyRx * 0.6), L(bodyRy * 0.55), light);
    // Ears: round, pointed or none.
    for (int side : {-1, 1}) {
        // The value 2 matches neither branch and leaves the figure without ears. The head is drawn
        // afterwards and hides the base of the ears.
        if (ears == 0) {
            c.Circle(X(side * 15), Y(headY - 15), L(8), dark);
            c.Circle(X(side * 15), Y(headY - 15), L(5), light);
        } else if (ears == 1) {
            c.Polygon({{X(side * 6), Y(headY - 14)}, {X(side * 20), Y(headY - 34)}, {X(side * 19), Y(headY - 8)}}, dark);
        }
    }
    c.Circle(X(0), Y(headY), L(headR + 2), dark);
    c.Circle(X(0), Y(headY), L(headR), body);
    if (spots) {
        c.Circle(X(-10), Y(headY - 9), L(4), light, 0.8f);
        c.Circle(X(14), Y(bodyY - 8), L(5), light, 0.7f);
    }
    for (int side : {-1, 1}) {
        const double ex = side * 8, ey = headY - 3;
        if (pose.EyesClosed) {
            c.Line(X(ex - 4), Y(ey), X(ex + 4), Y(ey), L(2.5), ink);
        } else {
            c.Circle(X(ex), Y(ey), L(6), white);
            // The pupils are shifted the same way in both eyes, not mirrored, so the figure looks
            // to one side.
            c.Circle(X(ex + 1), Y(ey + 1), L(3), ink);
        }
    }
    const double open = std::clamp(pose.Mouth, 0.0, 1.0);
    if (open > 0.15) c.Ellipse(X(0), Y(headY + 9), L(5), L(1.5 + 4 * open), Colour::Of(120, 20, 40));
    else c.Line(X(-5), Y(headY + 9), X(5), Y(headY + 9), L(2.5), ink);
    c.ResetPlacement();
    if (!p.Label.empty()) text.Label(c, p.Label, X(-24), Y(bodyY - 4), L(48), L(20), light, 60);
}

// ---- still shapes ----

void DrawBackdrop(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    // Every later detail depends on the number and order of draws from these dice. Inserting one
    // shifts all that follow, so a new detail changes existing backdrops least when it is drawn
    // last.
    Dice dice(p.Seed + "/" + p.Label);
    Colour ground = ToColour(p.Color);
    // Never mostly dark: raise a dark colour towards a mid tone.
    if (ground.Luma() < 0.35f) ground = ground.Lighter(0.45f);
    const Colour skyTop = Colour::Of(110, 170, 235).Mix(ground, 0.15f);
    const Colour skyLow = Colour::Of(200, 228, 250).Mix(ground, 0.1f);
    const double horizon = h * dice.Range(0.52, 0.66);
    // The sky reaches just past the horizon. The far hills, whose crest is always above the
    // horizon, cover its lower edge.
    c.VerticalGradient(0, 0, w, static_cast<int>(horizon) + 2, skyTop, skyLow);
    // Sun and clouds.
    const double sunX = w * dice.Range(0.62, 0.9), sunY = h * dice.Range(0.1, 0.22);
    c.Circle(sunX, sunY, h * 0.09, Colour::Of(255, 236, 150), 0.5f);
    c.Circle(sunX, sunY, h * 0.065, Colour::Of(255, 214, 80));
    // A moving backdrop lets its clouds drift from frame to frame.
    const double drift = p.Movement == Motion::None ? 0.0 : w * 0.04 * p.Frame;
    for (int k = 0; k < 3; ++k) {
        // The drift is added after the draw and uses no dice of its own, so frames with the same
        // seed and label keep the same clouds and differ only in their position.
        const double cx = w * dice.Range(0.05, 0.6) + drift, cy = h * dice.Range(0.08, 0.3), r = h * dice.Range(0.035, 0.055);
        // Three overlapping circles make one cloud; the middle one is larger and sits higher.
        for (int b = -1; b <= 1; ++b) c.Circle(cx + b * r * 1.1, cy + (b == 0 ? -r * 0.4 : 0), r * (b == 0 ? 1.3 : 1.0), {1, 1, 1}, 0.9f);
    }
    // Two rows of hills, then the ground.
    const Colour far = ground.Mix(skyLow, 0.45f), near = ground;
    const double phase1 = dice.Range(0, 6.28), phase2 = dice.Range(0, 6.28);
    const double waves1 = dice.Range(1.5, 3), waves2 = dice.Range(1, 2.2);
    // Points where the function is negative are painted, here everything below the crest. The
    // crest lies between 0.15 and 0.01 of the height above the horizon, so the area starting 0.2
    // above it does not cut off a hill.
    c.Fill(0, horizon - h * 0.2, w, h,
           [&](double x, double y) { return (horizon - h * 0.08 - h * 0.07 * std::sin(phase1 + waves1 * 2 * Pi * x / w)) - y; },
           far);
    // The nearer hills are painted over the far ones and darken towards the bottom. Their crest
    // can rise above the horizon, where the ratio would be negative, so it is clamped to 0.
    c.FillWith(0, horizon - h * 0.12, w, h,
               [&](double x, double y) { return (horizon + h * 0.02 - h * 0.05 * std::sin(phase2 + waves2 * 2 * Pi * x / w)) - y; },
               [&](double, double y) { return near.Lighter(0.1f).Mix(near.Darker(0.25f), static_cast<float>(std::clamp((y - horizon) / (h - horizon), 0.0, 1.0))); });
    // A few trees and flowers.
    const int trees = 2 + dice.Pick(3);
    // There are two to four trees, and each takes three draws, so their number also affects the
    // flowers drawn afterwards.
    for (int k = 0; k < trees; ++k) {
        const double tx = w * dice.Range(0.05, 0.95), ty = horizon + h * dice.Range(0.02, 0.1), th = h * dice.Range(0.12, 0.2);
        c.RoundRect(tx - th * 0.06, ty - th * 0.55, th * 0.12, th * 0.6, th * 0.03, Colour::Of(120, 80, 45));
        const Colour leaves = Colour::Of(70, 145, 60).Mix(near, 0.25f);
        c.Circle(tx, ty - th * 0.7, th * 0.32, leaves.Darker(0.25f));
        c.Circle(tx - th * 0.12, ty - th * 0.78, th * 0.2, leaves);
    }
    static const Colour petals[] = {Colour::Of(240, 80, 90), Colour::Of(250, 220, 60), Colour::Of(245, 245, 255), Colour::Of(180, 110, 230)};
    for (int k = 0; k < 14; ++k) {
        const double fx = w * dice.Range(0.02, 0.98), fy = horizon + (h - horizon) * dice.Range(0.25, 0.95);
        const double r = h * 0.008 * dice.Range(0.8, 1.4);
        const Colour petal = petals[dice.Pick(4)];
        // Five petals stand 72 degrees apart; the centre is painted last to cover where they meet.
        for (int q = 0; q < 5; ++q) c.Circle(fx + r * 1.3 * std::cos(q * 2 * Pi / 5), fy + r * 1.3 * std::sin(q * 2 * Pi / 5), r, petal);
        c.Circle(fx, fy, r * 0.8, Colour::Of(250, 190, 40));
    }
    // The picture's name in a banner at the bottom centre, clear of the overlay's buttons.
    if (!p.Label.empty()) {
        const double bh = std::max(16.0, h * 0.06);
        // The banner grows with its text up to 45 percent of the width. In a picture of 1024 x 768
        // it is about 46 high, the text is measured at size 32, and the banner is at most about
        // 461 wide.
        const double bw = std::min(w * 0.45, text.Measure(p.Label, static_cast<int>(bh * 0.7)).first + bh);
        const double bx = (w - bw) / 2, by = h - bh - h * 0.02;
        c.RoundRect(bx, by, bw, bh, bh * 0.3, {1, 1, 1}, 0.75f);
        text.Label(c, p.Label, bx + bh * 0.3, by, bw - bh * 0.6, bh, {1, 1, 1}, static_cast<int>(bh * 0.7));
    }
}

void DrawPanel(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    // A panel keeps its place; a moving one glows and its stripes slide from frame to frame.
    const Pose pose = PoseOf(p);
    Colour base = Brighten(ToColour(p.Color), pose.Brightness * 0.5f);
    // The shift is a fraction of one stripe period, so a four-frame sheet uses 0, 0.25, 0.5 and
    // 0.75, and the step back to frame 0 is as large as the others.
    const double slide = p.Movement == Motion::None ? 0.0 : static_cast<double>(p.Frame) / std::max(1, p.FrameCount);
    // A panel that covers much of the screen is never mostly dark, and gets a few soft shapes.
    const bool large = static_cast<double>(w) * h >= 0.4 * 1024 * 768;
    while (large && base.Luma() < 0.32f) base = base.Lighter(0.12f);
    c.VerticalGradient(0, 0, w, h, base.Lighter(0.18f), base.Darker(0.12f));
    if (large) {
        Dice dice(p.Seed + "/" + p.Label);
        for (int k = 0; k < 7; ++k)
            c.Circle(w * dice.Range(0, 1), h * dice.Range(0, 1), std::min(w, h) * dice.Range(0.08, 0.25),
                     k % 2 == 0 ? base.Lighter(0.3f) : base.Darker(0.15f), 0.35f);
    }
    // Soft diagonal stripes, so that large panels are not one flat colour.
    const double period = std::max(12.0, std::min(w, h) / 8.0);
    c.FillWith(0, 0, w, h,
               [&](double x, double y) {
                   // x + y is constant along a diagonal, which gives slanting stripes. The next
                   // line is negative in the middle half of each period: with a period of 20 the
                   // stripe covers u from 5 to 15.
                   const double u = std::fmod(x + y + slide * period, period);
                   return std::abs(u - period / 2) - period / 4;
               },
               [&](double, double) { return base.Lighter(0.35f); }, 0.18f);
    const double border = std::max(2.0, std::min(w, h) * 0.04);
    // The smallest of the four distances is the one to the nearest edge, so only a frame of the
    // border's width is painted. It comes after the stripes and covers their ends.
    c.Fill(0, 0, w, h,
           [&](double x, double y) { return std::min({x, y, w - x, h - y}) - border; }, base.Darker(0.4f));
    text.Label(c, p.Label, border * 2, border * 2, w - border * 4, h - border * 4, base, std::min(120, std::min(w, h) / 3));
}

void DrawDisc(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    const Pose pose = PoseOf(p);
    PlaceWhole(c, pose, w, h);
    const Colour base = Brighten(ToColour(p.Color), pose.Brightness);
    const double r = std::min(w, h) / 2.0 - 1.5;
    c.Circle(w / 2.0, h / 2.0, r, base.Darker(0.4f));
    c.Circle(w / 2.0, h / 2.0, r * 0.92, base);
    // The highlight is moved up and left but stays on the face: its far edge reaches about 0.87 r
    // from the centre, within the 0.92 r of the base.
    c.Circle(w / 2.0 - r * 0.12, h / 2.0 - r * 0.12, r * 0.7, base.Lighter(0.2f), 0.6f);
    c.Ellipse(w / 2.0 - r * 0.35, h / 2.0 - r * 0.45, r * 0.25, r * 0.14, {1, 1, 1}, 0.6f);
    c.ResetPlacement();
    // The placement is gone by now, so scale and shift are worked into the label's box by hand to
    // keep it on the disc.
    const double side = r * 1.3 * pose.Scale;
    text.Label(c, p.Label, w / 2.0 - side / 2 + pose.Dx * w, h / 2.0 - side / 3 + pose.Dy * h, side, side * 0.66, base);
}

void DrawCard(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    const Pose pose = PoseOf(p);
    PlaceWhole(c, pose, w, h);
    const Colour ink = ToColour(p.Color);
    const double m = std::min(w, h);
    const double radius = m * 0.1, border = std::max(2.0, m * 0.05);
    // A pale card colour still gets a border and a text that stand out.
    const bool pale = ink.Luma() > 0.7f;
    // Three nested rectangles form the card: the border, the cream face and a tint of the card's
    // colour. A pale colour is darkened twice as much here, or its border would hardly show.
    c.RoundRect(1, 1, w - 2, h - 2, radius, ink.Darker(pale ? 0.6f : 0.3f));
    c.RoundRect(1 + border, 1 + border, w - 2 - 2 * border, h - 2 - 2 * border, radius * 0.7,
                Brighten(Colour::Of(255, 250, 235), pose.Brightness * 0.2f));
    c.RoundRect(1 + border * 2, 1 + border * 2, w - 2 - 4 * border, h - 2 - 4 * border, radius * 0.5, ink.Lighter(0.8f), 0.6f);
    c.ResetPlacement();
    // The big text in the card's colour (dark enough to read on the pale card).
    const Colour fill = pale ? Colour::Of(40, 40, 70) : ink.Luma() > 0.55f ? ink.Darker(0.5f) : ink;
    // Three border widths are kept free on each side, one more than the inset of the tinted area,
    // so the text does not touch its edge.
    const double bw = (w - 6 * border) * pose.Scale, bh = (h - 6 * border) * pose.Scale;
    const int size = text.FitSize(p.Label, bw, bh * 0.8, static_cast<int>(bh));
    text.Draw(c, p.Label, w / 2.0 + pose.Dx * w, h / 2.0 + pose.Dy * h, size, fill, Colour{1, 1, 1}, 1.5);
}

void DrawTile(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    const Pose pose = PoseOf(p);
    PlaceWhole(c, pose, w, h);
    const Colour base = Brighten(ToColour(p.Color), pose.Brightness);
    const double m = std::min(w, h), radius = m * 0.16, bevel = std::max(2.0, m * 0.07);
    c.RoundRect(1, 1, w - 2, h - 2, radius, base.Darker(0.45f));
    // The light layer stops short at the right and bottom, where the dark one stays visible. On a
    // tile of 100 x 100 the bevel is 7, and both this layer and the face end at 94.8, so light
    // shows only at the top and left and the tile looks raised.
    c.RoundRect(1, 1, w - 2 - bevel * 0.6, h - 2 - bevel * 0.6, radius, base.Lighter(0.35f));
    c.RoundRect(1 + bevel * 0.6, 1 + bevel * 0.6, w - 2 - bevel * 1.2, h - 2 - bevel * 1.2, radius * 0.8, base);
    c.ResetPlacement();
    const double bw = (w - 3 * bevel) * pose.Scale, bh = (h - 3 * bevel) * pose.Scale;
    const int size = text.FitSize(p.Label, bw, bh * 0.85, static_cast<int>(bh));
    // White on a strong colour, dark on a pale one.
    const bool pale = base.Luma() > 0.75f;
    // The outline's width grows with the text, 3 for size 36, and is held between 1 and 4 so that
    // small text is not smothered.
    text.Draw(c, p.Label, w / 2.0 + pose.Dx * w, h / 2.0 + pose.Dy * h, size, pale ? Colour::Of(35, 35, 60) : Colour{1, 1, 1},
              pale ? Colour{1, 1, 1} : Colour::Of(20, 20, 35), std::clamp(size / 12.0, 1.0, 4.0));
}

void DrawVehicle(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    const Pose pose = PoseOf(p);
    PlaceWhole(c, pose, w, h);
    const std::string words = Lower(p.Label + " " + p.Seed);
    // The kind of vehicle comes from the words of its label, key and animation.
    const bool loco = words.find("loco") != std::string::npos || words.find("engine") != std::string::npos ||
                      words.find("train") != std::string::npos;
    // The words are matched as parts of the text, so any word containing "car" counts. The
    // locomotive is tested first: "train car" becomes a locomotive, and text with none of the
    // words becomes a plain wagon.
    const bool car = !loco && words.find("car") != std::string::npos;
    const Colour body = Brighten(ToColour(p.Color), pose.Brightness);
    const Colour dark = body.Darker(0.45f), glass = Colour::Of(190, 225, 250), tyre = Colour::Of(40, 40, 50);
    const double wheelR = std::min(h * 0.14, w * 0.12);
    // The body's lower edge leaves room for the wheels. At 200 x 100 the wheel radius is 14 and
    // the floor 73.4; the wheel centres lie at 83.9 and their lowest points at 97.9, just inside
    // the picture.
    const double floor = h - wheelR * 1.9;
    // labelY and labelH have no starting value, so every branch below must set both before the
    // label is drawn.
    double labelX = w * 0.08, labelY, labelW = w * 0.84, labelH;
    if (car) {
        const double top = h * 0.3;
        c.RoundRect(w * 0.04, top + h * 0.18, w * 0.92, floor - top - h * 0.18, h * 0.08, dark);
        c.RoundRect(w * 0.06, top + h * 0.2, w * 0.88, floor - top - h * 0.22, h * 0.07, body);
        c.Polygon({{w * 0.22, top + h * 0.2}, {w * 0.32, top}, {w * 0.7, top}, {w * 0.82, top + h * 0.2}}, dark);
        c.Polygon({{w * 0.26, top + h * 0.18}, {w * 0.34, top + h * 0.03}, {w * 0.49, top + h * 0.03}, {w * 0.49, top + h * 0.18}}, glass);
        c.Polygon({{w * 0.52, top + h * 0.18}, {w * 0.52, top + h * 0.03}, {w * 0.68, top + h * 0.03}, {w * 0.78, top + h * 0.18}}, glass);
        c.Circle(w * 0.93, top + h * 0.3, h * 0.035, Colour::Of(255, 230, 120));
        labelY = top + h * 0.22;
        labelH = floor - labelY - h * 0.02;
    } else if (loco) {
        const double top = h * 0.18;
        c.RoundRect(w * 0.04, top + h * 0.22, w * 0.62, floor - top - h * 0.22, h * 0.06, dark);
        c.RoundRect(w * 0.06, top + h * 0.24, w * 0.58, floor - top - h * 0.26, h * 0.05, body);
        // The cab is drawn after the front part and covers its right end.
        c.RoundRect(w * 0.62, top, w * 0.34, floor - top, h * 0.05, dark);
        c.RoundRect(w * 0.64, top + h * 0.02, w * 0.3, floor - top - h * 0.04, h * 0.04, body.Lighter(0.15f));
        c.RoundRect(w * 0.69, top + h * 0.07, w * 0.2, h * 0.16, h * 0.02, glass);
        c.RoundRect(w * 0.12, top - h * 0.02, w * 0.1, h * 0.26, h * 0.02, Colour::Of(60, 60, 70));
        c.Circle(w * 0.17, top - h * 0.08, h * 0.07, Colour::Of(220, 220, 225), 0.8f);
        c.Circle(w * 0.26, top - h * 0.14, h * 0.05, Colour::Of(235, 235, 240), 0.6f);
        c.Polygon({{w * 0.0, floor}, {w * 0.06, floor - h * 0.1}, {w * 0.06, floor}}, dark);
        labelX = w * 0.08;
        // Narrower than the default so that the label ends at 0.62 of the width, where the cab
        // begins.
        labelW = w * 0.54;
        labelY = top + h * 0.26;
        labelH = floor - labelY - h * 0.02;
    } else {
        const double top = h * 0.22;
        c.RoundRect(w * 0.03, top, w * 0.94, floor - top, h * 0.04, dark);
        c.RoundRect(w * 0.05, top + h * 0.03, w * 0.9, floor - top - h * 0.06, h * 0.03, body);
        for (int k = 1; k < 4; ++k) c.Line(w * (0.05 + 0.225 * k), top + h * 0.05, w * (0.05 + 0.225 * k), floor - h * 0.05, std::max(1.5, w * 0.012), body.Darker(0.2f));
        labelY = top + h * 0.06;
        labelH = floor - labelY - h * 0.06;
    }
    // Coupling and wheels.
    c.Line(w * 0.0, floor - wheelR * 0.3, w * 0.04, floor - wheelR * 0.3, std::max(2.0, h * 0.03), tyre);
    c.Line(w * 0.96, floor - wheelR * 0.3, w * 1.0, floor - wheelR * 0.3, std::max(2.0, h * 0.03), tyre);
    const int wheels = loco ? 3 : 2;
    for (int k = 0; k < wheels; ++k) {
        // Two wheels stand at 24 and 76 percent of the width, three at 18, 48 and 78 percent.
        const double wx = wheels == 2 ? w * (k == 0 ? 0.24 : 0.76) : w * (0.18 + 0.3 * k);
        const double wy = floor + wheelR * 0.75;
        c.Circle(wx, wy, wheelR, tyre);
        c.Circle(wx, wy, wheelR * 0.5, Colour::Of(180, 180, 190));
        // A spoke shows the wheel turning from frame to frame.
        const double a = p.Frame * 0.9 + k;
        // The spoke advances 0.9 radians per frame, so seven frames make almost exactly one turn
        // (6.3 against 6.28). Adding k sets each wheel one radian ahead of the one before. Frame
        // alone drives this, whatever the movement is.
        c.Line(wx, wy, wx + wheelR * 0.85 * std::cos(a), wy + wheelR * 0.85 * std::sin(a), std::max(1.5, wheelR * 0.2), Colour::Of(180, 180, 190));
    }
    c.ResetPlacement();
    text.Label(c, p.Label, labelX + pose.Dx * w, labelY + pose.Dy * h, labelW, labelH, body);
}

// The icon of a button whose label names a known role.
bool DrawButtonIcon(Canvas& c, const std::string& label, double cx, double cy, double r, Colour ink) {
    // The whole label must match, apart from case: "Back" has an icon, "Go back" has none. In that
    // case nothing is drawn and false is returned, and the caller gives the text the room instead.
    const std::string l = Lower(label);
    const double t = std::max(2.0, r * 0.22);
    if (l == "back" || l == "next" || l == "start" || l == "play") {
        // The direction mirrors one arrow drawing for both sides. Back and next also get a shaft,
        // while start and play are the bare triangle.
        const double dir = l == "back" ? -1 : 1;
        if (l == "back" || l == "next") c.Line(cx - dir * r * 0.7, cy, cx + dir * r * 0.2, cy, t, ink);
        c.Polygon({{cx + dir * r * 0.8, cy}, {cx + dir * r * 0.05, cy - r * 0.6}, {cx + dir * r * 0.05, cy + r * 0.6}}, ink);
        return true;
    }
    if (l == "menu") {
        for (int k = -1; k <= 1; ++k) c.Line(cx - r * 0.6, cy + k * r * 0.45, cx + r * 0.6, cy + k * r * 0.45, t, ink);
        return true;
    }
    if (l == "talk") {
        c.Ellipse(cx, cy - r * 0.1, r * 0.8, r * 0.55, ink);
        c.Polygon({{cx - r * 0.4, cy + r * 0.25}, {cx - r * 0.65, cy + r * 0.75}, {cx - r * 0.05, cy + r * 0.38}}, ink);
        return true;
    }
    if (l == "home") {
        c.Polygon({{cx, cy - r * 0.8}, {cx + r * 0.8, cy}, {cx - r * 0.8, cy}}, ink);
        c.RoundRect(cx - r * 0.55, cy - r * 0.05, r * 1.1, r * 0.8, r * 0.05, ink);
        return true;
    }
    return false;
}

void DrawButton(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    const Pose pose = PoseOf(p);
    PlaceWhole(c, pose, w, h);
    const Colour base = Brighten(ToColour(p.Color), pose.Brightness);
    const double m = std::min(w, h), radius = m * 0.28;
    c.RoundRect(1, 2, w - 2, h - 2, radius, base.Darker(0.5f));
    // This white layer ends 2 pixels above the dark one, which stays visible below as a shadow;
    // the coloured face then leaves a white rim.
    c.RoundRect(1, 1, w - 2, h - 3, radius, Colour{1, 1, 1});
    c.FillWith(1 + m * 0.05, 1 + m * 0.05, w - 1 - m * 0.05, h - 3 - m * 0.05,
               [&](double x, double y) { return RoundRectDistance(x, y, w / 2.0, (h - 2) / 2.0, w / 2.0 - 1 - m * 0.05, (h - 4) / 2.0 - m * 0.05, radius * 0.85); },
               [&](double, double y) { return base.Lighter(0.3f).Mix(base.Darker(0.15f), static_cast<float>(y / h)); });
    const Colour ink = base.Luma() < 0.6f ? Colour{1, 1, 1} : Colour::Of(25, 25, 40);
    // A square button with a known role shows its icon above its name.
    const bool icon = w < 2.2 * h && DrawButtonIcon(c, p.Label, w / 2.0, h * 0.4, m * 0.24, ink);
    // The reset has to wait until here, because the test for the icon also draws it, and the icon
    // must move with the button. The test is skipped when the width is 2.2 times the height or
    // more, so a 200 x 100 button can have an icon and a 220 x 100 one cannot.
    c.ResetPlacement();
    if (icon) text.Label(c, p.Label, w * 0.1, h * 0.64, w * 0.8, h * 0.26, base.Darker(0.1f), static_cast<int>(h * 0.22));
    else text.Label(c, p.Label, w * 0.1, h * 0.12, w * 0.8, h * 0.7, base.Darker(0.1f), static_cast<int>(h * 0.36));
}

void DrawStar(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    const Pose pose = PoseOf(p);
    PlaceWhole(c, pose, w, h);
    const Colour base = Brighten(ToColour(p.Color), pose.Brightness);
    const double r = std::min(w, h) / 2.0 - 1;
    // A five-pointed star reaches r above its centre but only about 0.81 r below it, so the centre
    // is lowered a little to balance it in the picture.
    const double cy = h / 2.0 + r * 0.06;
    c.Polygon(StarPoints(w / 2.0, cy, r, r * 0.45), base.Darker(0.4f));
    c.Polygon(StarPoints(w / 2.0, cy, r * 0.86, r * 0.38), base);
    c.Polygon(StarPoints(w / 2.0 - r * 0.06, cy - r * 0.06, r * 0.5, r * 0.22), base.Lighter(0.35f), 0.7f);
    c.ResetPlacement();
    const double side = r * 0.8 * pose.Scale;
    text.Label(c, p.Label, w / 2.0 - side / 2 + pose.Dx * w, cy - side * 0.25 + pose.Dy * h, side, side * 0.5, base);
}

void DrawMarker(Canvas& c, const PictureSpec& p, int w, int h, TextPainter& text) {
    const Pose pose = PoseOf(p);
    PlaceWhole(c, pose, w, h);
    const Colour base = Brighten(ToColour(p.Color), pose.Brightness);
    // The ring is at least 3 pixels thick so that it stays visible on small markers.
    const double r = std::min(w, h) / 2.0, t = std::max(3.0, r * 0.22);
    c.Circle(w / 2.0, h / 2.0, r - t, base.Lighter(0.5f), 0.3f);
    c.Ring(w / 2.0, h / 2.0, r - t / 2 - 1, t, base.Darker(0.35f));
    c.Ring(w / 2.0, h / 2.0, r - t / 2 - 1, t * 0.65, base);
    c.ResetPlacement();
    const double side = (r - t) * 1.4 * pose.Scale;
    text.Label(c, p.Label, w / 2.0 - side / 2 + pose.Dx * w, h / 2.0 - side / 3 + pose.Dy * h, side, side * 0.66, base.Lighter(0.5f));
}

}  // namespace

// Each call starts with a fresh canvas and returns it. Width and height must be positive, as
// several shapes divide by them. The switch has no default, so a new shape without a case here
// would come back as an undrawn canvas, the same as Blank.
Canvas DrawPicture(const PictureSpec& picture, int width, int height, TextPainter& text) {
    Canvas canvas(width, height);
    switch (picture.Kind) {
        case Shape::Backdrop: DrawBackdrop(canvas, picture, width, height, text); break;
        case Shape::Panel: DrawPanel(canvas, picture, width, height, text); break;
        case Shape::Disc: DrawDisc(canvas, picture, width, height, text); break;
        case Shape::Figure: DrawFigure(canvas, picture, width, height, text); break;
        case Shape::Guide: DrawGuide(canvas, picture, width, height, text); break;
        case Shape::Card: DrawCard(canvas, picture, width, height, text); break;
        case Shape::Tile: DrawTile(canvas, picture, width, height, text); break;
        case Shape::Vehicle: DrawVehicle(canvas, picture, width, height, text); break;
        case Shape::Button: DrawButton(canvas, picture, width, height, text); break;
        case Shape::Star: DrawStar(canvas, picture, width, height, text); break;
        case Shape::Marker: DrawMarker(canvas, picture, width, height, text); break;
        case Shape::Blank: break;
    }
    return canvas;
}

}  // namespace iPelmar::ContentGen
