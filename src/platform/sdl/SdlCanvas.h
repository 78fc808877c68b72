#pragma once

#include <SDL.h>

#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SurfaceFill.h"
#include "platform/sdl/VectorPath.h"

namespace velmora {

// Paints one sprite, scale pixels per game unit, into the current render target.
using SpritePainter =
    std::function<void(SDL_Renderer*, Fonts&, const std::string& sprite, double scale)>;
// The size and placement point of a sprite, in game units.
using SpriteMetrics = std::function<SDL_FRect(const std::string& sprite)>;

// Draws the 1280 x 720 game screen on an SDL renderer, letterboxed into its output.
// Texts and sprites are made once per scale and reused while unchanged.
//
// A frame's drawing is written down as it is asked for and done at endFrame. Drawing
// directly into a surface that keeps its pixels from frame to frame, only the parts where
// the list differs from the last frame's are drawn again: while the wheel turns, that is the
// wheel's own square, and an idle screen costs nothing to draw at all.
class SdlCanvas : public Canvas {
  public:
    SdlCanvas(SDL_Renderer* renderer, Fonts& fonts, SpritePainter painter, SpriteMetrics metrics);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Fits the game screen into an output of w x h pixels; drops textures made for another scale.
    void setOutputSize(int w, int h);
    // Forgets every sprite and text made so far, to be made again when next drawn: after
    // the renderer lost its textures (a phone's graphics context, a reset device).
    void forgetPictures() { dropTextures(); }
    // Clears the whole output (the letterbox bars) and the game screen.
    void beginFrame(Color background);
    // Draws what the frame asked for; forgets texts not drawn for a while, so a changing
    // score does not pile up textures.
    void endFrame();
    // For the tests: each frame drawn whole, as though nothing had been drawn before.
    void drawWholeFrames(bool whole) { wholeFrames_ = whole; }
    // For the tests: on a GPU, the backdrop's bands filled one by one each frame instead of
    // copied from the picture of them kept.
    void keepBackdrop(bool keep) { keepBackdrop_ = keep; }

    void drawSprite(const std::string& sprite, double x, double y, double alpha,
                    double angle) override;
    void setFont(const std::string& font) override { font_ = font; }
    void setColor(Color color) override { color_ = color; }
    void drawText(double x, double y, const std::string& text) override;
    void fillRect(double x, double y, double w, double h, Color color) override;
    Size textSize(const std::string& font, const std::string& text) override;
    void drawSpriteScaled(const std::string& sprite, double x, double y, double sx, double sy,
                          double alpha) override;
    void drawTextScaled(double x, double y, const std::string& text, double sx, double sy,
                        double alpha) override;

    // Draws unturned, opaque sprites and texts straight into the surface that a software
    // renderer draws into, as run-length-coded copies: SDL's blended copy works pixel by
    // pixel, the coded one copies the solid runs whole and skips the clear ones, many times
    // faster. The pictures are the same. Null (the default) draws everything through SDL.
    void drawDirectlyInto(SDL_Surface* target);
    // Draws with another renderer from now on, directly into target when it is not null:
    // after a window's surface was replaced. Every picture is made again.
    void retarget(SDL_Renderer* renderer, SDL_Surface* target);
    // The output pixels the last frame drew again, none overlapping another: all of the
    // output but where the frame kept what the one before drew.
    const std::vector<SDL_Rect>& drawnBoxes() const { return drawn_; }
    // The processor's instructions the direct drawing uses (one of vectorPaths()); the
    // fastest unless a run asks for another, to measure it.
    void useVectorPath(VectorPath path) { vectorPath_ = path; }

    double scale() const { return scale_; }
    SDL_FPoint toOutput(double x, double y) const;
    // From output pixels back to game units, for the pointer.
    SDL_FPoint toGame(double px, double py) const;
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    // A picture's copy for drawing directly: counted until it is drawn often enough to be
    // worth run-length coding, then coded once.
    struct CodedImage {
        SDL_Surface* surface = nullptr;
        int uses = 0;
        bool coded = false;
    };
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
        long long lastUsed;
        CodedImage image;
    };
    // The pixels of each sprite drawn turned, with a clear border, how far its content
    // reaches from its turning point and how far round it every pixel is opaque; read at its
    // first turned drawing.
    struct RawImage {
        std::vector<Uint32> guarded;
        int w = 0, h = 0, pitch = 0;
        double reach = 0, solid = 0;
        bool failed = false;
    };
    // A big sprite as a GPU path draws it: the parts of its picture that are not clear, and
    // how far round its turning point every pixel is opaque; read once, after a few uses.
    struct Outline {
        int uses = 0;
        bool read = false;
        std::vector<SDL_Rect> parts;  // none: drawn whole
        double solid = 0;             // in output pixels
    };
    // One thing the frame draws, with what is needed to draw it.
    struct DrawOp {
        enum class Kind : Uint8 { Clear, Fill, Sprite, Text };
        Kind kind = Kind::Clear;
        // What it looks like, which decides whether it changed since the last frame:
        SDL_FRect rect{};  // in output pixels: the rectangle filled, or where the picture goes
        Color color{};
        Uint8 alpha = 255;
        double angle = 0;
        std::string name;  // the sprite, or the text's key
        // The output pixels it may touch, and those it covers whatever is under them.
        SDL_Rect box{};
        CoveredDisk covers{};
        // How to draw it:
        SDL_FPoint centre{};  // a sprite's turning point, from rect's corner
        SDL_Texture* texture = nullptr;
        CodedImage* coded = nullptr;
        RawImage* raw = nullptr;
        const Outline* outline = nullptr;
        CachedText* text = nullptr;

        bool looksLike(const DrawOp& o) const;
    };
    SDL_Texture* spriteTexture(const std::string& sprite, const SDL_FRect& metrics);
    // The text in the current font and colour, size times the font's own size.
    CachedText* textTexture(const std::string& text, std::string& key, double size = 1.0);
    RawImage* rawImage(const std::string& sprite, SDL_Texture* texture, SDL_FPoint centre);
    // The sprite's outline once it is worth reading, on a renderer that shades every pixel of
    // what it is given; null until then, and always when drawing directly.
    const Outline* outline(const std::string& sprite, SDL_Texture* texture, const SDL_FRect& rect,
                           SDL_FPoint centre);
    void dropTextures();
    // Clears what the bands drawn so far have not covered; once a frame, before anything else.
    void settleClear();
    void addFill(const SDL_FRect& r, Color color);
    // Draws the frame's list: all of it, or only within the rectangles that changed.
    void drawList();
    // The output pixels of the game screen, within the bars.
    SDL_Rect stageBox() const;
    // covered: what a later step of the frame covers whole, which a fill may leave alone.
    void draw(const DrawOp& op, const SDL_Rect* clip, const CoveredDisk& covered);
    void drawSpriteOp(const DrawOp& op, const SDL_Rect* clip);
    // An unturned sprite's parts that are not clear, placed as SDL places the whole picture,
    // in one call. (Turned, strips that meet part of the way along each other's edges can
    // leave a pixel between them: a turned sprite is drawn whole.)
    void drawParts(const DrawOp& op);
    // A fill on the renderer, but for the pixels of covered.
    void fillAround(const DrawOp& op, const CoveredDisk& covered);
    // The frame's backdrop: the run of opaque bands across the whole stage that the list
    // starts with, from the top down ([first, last) of ops_); empty when there is none.
    struct BandRun {
        std::size_t first = 0, last = 0;
    };
    BandRun backdropBands() const;
    // On a GPU, the bands of a backdrop as one picture a pixel wide, made when they change,
    // and copied stretched across the stage in one call, but for covered; false when it
    // cannot be (then the bands are filled).
    bool copyBackdrop(const BandRun& run, const CoveredDisk& covered);
    // An opaque fill straight into the surface, of the pixels SDL's would fill; false when
    // there is no surface to draw into directly.
    bool fillDirect(const SDL_FRect& rect, const SDL_Rect* clip, Color color,
                    const CoveredDisk& covered);
    // The pixels of a target texture, as a new surface; null when they cannot be read.
    SDL_Surface* readBack(SDL_Texture* texture);
    // Copies image with its top-left corner at output pixel (x, y), its pixels read from
    // source when it has none yet; false when it cannot, or when the picture has not been
    // drawn often enough yet to be worth coding.
    bool blitDirect(CodedImage& image, float x, float y, float w, float h, SDL_Texture* source,
                    const SDL_Rect* clip);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    SpritePainter painter_;
    SpriteMetrics metrics_;
    double scale_ = 1.0;
    double offsetX_ = 0, offsetY_ = 0;
    int outW_ = 1280, outH_ = 720;
    bool letterboxed_ = false;
    // The frame's clear, waiting while opaque full-width bands cover it from the top.
    bool pendingClear_ = false;
    Color clearColor_{};
    double coveredTo_ = 0;
    std::string font_ = "font_responder_info";
    Color color_{};
    std::map<std::string, SDL_Texture*> sprites_;
    std::map<std::string, CodedImage> spriteImages_;
    std::map<std::string, RawImage> spriteRaw_;
    std::map<std::string, Outline> outlines_;
    // A software renderer draws triangles far slower than copies: it keeps its copies whole.
    bool drawsParts_ = false;
    SDL_Surface* direct_ = nullptr;
    VectorPath vectorPath_ = fastestVectorPath();
    std::unordered_map<std::string, CachedText> texts_;
    // Sizes in game units, which do not change with the window's scale.
    std::unordered_map<std::string, Size> sizes_;
    long long frame_ = 0;
    // This frame's list so far, and the last frame's, which the surface still shows.
    std::vector<DrawOp> ops_, shown_;
    std::vector<SDL_Rect> drawn_;
    // Whether the surface shows shown_; not before a first frame, nor after pictures were
    // forgotten.
    bool shownValid_ = false;
    bool wholeFrames_ = false;
    // The backdrop's picture, one pixel wide and the output's height, and the bands it shows.
    SDL_Texture* backdrop_ = nullptr;
    std::vector<float> backdropKey_;
    bool keepBackdrop_ = true;
};

}  // namespace velmora
