#pragma once
// The functions of the backend's JavaScript half (pairlink_web.js). Pixel coordinates are the canvas's
// backing pixels, y down; colours are 0..1 channels.
extern "C" {
// Sizes the canvas's backing store to its size on the page times the device pixel ratio; writes it.
void pl_canvas_fit(int* sizeOut);
// The device's screen: width and height in device pixels, and its density in dots per inch.
void pl_device_screen(float* out);
// Clears the canvas (the bars in the backdrop's colours) and clips drawing to the letterboxed game canvas.
void pl_begin_frame(float x, float y, float w, float h);
// Clears the pixel rect rx, ry, rw, rh (whole pixels) and clips drawing to it within the game canvas x, y,
// w, h, so that what is drawn there comes out as the same commands drawn after pl_begin_frame would.
void pl_begin_region(float x, float y, float w, float h, float rx, float ry, float rw, float rh);
// The colours of the bars beside the game: the top colour above it, the bottom one below, blending from one
// to the other down its sides, as the game's own background does inside it.
void pl_set_backdrop(float r0, float g0, float b0, float r1, float g1, float b1);
void pl_end_frame();
// 1 when the canvas lost its picture or may show it wrong since the last call (resized, a picture or font
// arrived late, the page shown again), else 0.
int pl_canvas_stale();
void pl_push_clip(float x, float y, float w, float h);
void pl_pop_clip();
// Draws what follows through x' = a x + c y + e, y' = b x + d y + f (pixels) until the matching pop.
void pl_push_transform(float a, float b, float c, float d, float e, float f);
void pl_pop_transform();
// Triangles, `count` vertices of x, y (pixels), u, v (0..1 of the picture), r, g, b, a; a null picture
// fills each triangle in its vertices' mean colour.
void pl_draw_mesh(const float* vertices, int count, const char* picture);
void pl_fill_rect(float x, float y, float w, float h, float r, float g, float b, float a);
// kind 0: rounded rect of `radius` pixels; 1: the inscribed ellipse.
void pl_fill_shape(int kind, float x, float y, float w, float h, float radius, float r, float g, float b,
                   float a);
void pl_fill_pie(int ellipse, float x, float y, float w, float h, float amount, int counterClockwise, float r,
                 float g, float b, float a);
// Pictures asked for (drawn, or asked whether ready) that the browser is still decoding.
int pl_pictures_pending();
// 1: decoded pictures are kept decoded; 0: each is let go a while after its last raster was made.
void pl_keep_pictures(int keep);
// 1 drawable, 0 still decoding, -1 cannot be had (unreadable or undecodable file).
int pl_picture_ready(const char* path);
// The u0..u1 x v0..v1 part of the picture rasterised at fullW x fullH pixels, into the pixel rect.
void pl_draw_picture(const char* path, float fullW, float fullH, float u0, float v0, float u1, float v1,
                     float x, float y, float w, float h, float r, float g, float b, float a, int pie,
                     float amount, int counterClockwise);
// The advance of a UTF-8 run in the game's font at 1 pixel (measured at 100 pixels).
double pl_measure_text(const char* text, int length, int bold);
void pl_draw_text(const char* text, int length, float x, float y, float w, float h, float pixelSize, int bold,
                  int align, int valign, float r, float g, float b, float a);
void pl_draw_line(float x0, float y0, float x1, float y1, float w0, float w1, float r0, float g0, float b0,
                  float a0, float r1, float g1, float b1, float a1, int roundCaps);
// pressed (0/1), x, y, and whether the press before was cancelled since the last call (0/1).
void pl_pointer(float* out);
// From now on the next frames come every `ms` milliseconds from a timer rather than at every display
// frame, until the page's next touch, key or back press, a picture or font that came late, or a call
// with `ms` 0, which brings the display frames back at once.
void pl_rest(double ms);
// Vibrates with `count` milliseconds of waiting and vibrating in turn, where the browser can.
void pl_vibrate(const int* pattern, int count);
// The player left the game: the page lets its pictures, sounds and canvas go and offers to start again,
// saying whether the progress was kept (`saved` 0/1), with the goodbye's title, message and button.
void pl_page_left(int saved, const char* title, const char* message, const char* again);
// Presses of the browser's back button since the last call.
int pl_take_back_requests();
int pl_audio_open(const char* soundFolder);
int pl_audio_play(const char* path, float length, float volume, int loop);
void pl_audio_stop(int voice);
int pl_audio_playing(int voice);
void pl_audio_volume(int voice, float volume);
void pl_audio_master(float volume);
// A malloc'd JSON object of key -> stored text (free it), or null when the store cannot be read.
char* pl_prefs_load();
int pl_prefs_write(const char* key, const char* value);
// A null key removes every entry of the game.
int pl_prefs_delete(const char* key);
// The page's screen-reader layer: an element over the canvas for every item, a live region for lines.
// Lays the elements out anew from a JSON array of {"name", "x", "y", "w", "h" (backing pixels, y down),
// "picture"}; requests name elements by `generation` and index.
void pl_access_layout(const char* items, int generation);
// Moves the page's focus to element `index` (-1: off the layer's elements, if it was on one).
void pl_access_focus(int index);
// Says the text through the live region.
void pl_access_say(const char* text);
// What the layer asked for since the last call, as generation and index pairs (-1 when not asked): the
// element focused (out[0], out[1]) and the element activated (out[2], out[3]).
void pl_access_requests(int* out);
// 1 when the system asks for less motion (prefers-reduced-motion: reduce).
int pl_prefers_reduced_motion();
// 1 once after the page asked for a scene dump of the game as it is (window.pairlink.requestDump()), else 0.
int pl_take_dump_request();
int pl_page_output(const char* path, int isShot);
// A malloc'd text of the browser's languages, most wanted first, one a line (free it); null when none.
char* pl_browser_languages();
// Sets the page's <html lang> to the language the game shows.
void pl_set_page_language(const char* code);
void pl_page_status(const char* state, int code, const char* message);
}
