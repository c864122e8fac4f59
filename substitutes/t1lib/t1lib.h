/* Type 1 font rasteriser (t1lib.dll): loads Type 1 font programs from files
   and renders their glyphs as 1-bit bitmaps. One process-wide library, one
   thread at a time; ids and glyphs stay valid until T1_CloseLib. */
#ifndef T1LIB_H
#define T1LIB_H

#ifdef __cplusplus
extern "C" {
#endif

/* Maps glyph space onto device space, applied after the font size:
   x' = cxx * x + cyx * y, y' = cxy * x + cyy * y (y up). */
typedef struct T1_TMATRIX {
  double cxx;
  double cyx;
  double cxy;
  double cyy;
} T1_TMATRIX;

/* A rendered glyph, in device pixels relative to the glyph's origin (y up).
   bits holds ascent - descent rows, the top row first; each row is
   (rightSideBearing - leftSideBearing + 7) / 8 bytes, its leftmost pixel in
   bit 0 of the first byte, a set bit an inked pixel. bits is NULL (and the
   four extents 0) when no pixel is inked. The library owns the bits. */
typedef struct GLYPH {
  unsigned char *bits;
  struct {
    int ascent;           /* top edge of the top row */
    int descent;          /* bottom edge of the bottom row */
    int leftSideBearing;  /* left edge of the leftmost column */
    int rightSideBearing; /* right edge of the rightmost column */
    int advanceX;         /* pen movement, rounded to pixels */
    int advanceY;
  } metrics;
} GLYPH;

/* Starts the library (flags are accepted and ignored: no font database or
   configuration file is read). Non-NULL when the library is ready; calling
   it again while ready changes nothing. */
void *T1_InitLib(int flags);

/* Forgets every font, id and glyph; the next T1_AddFont gives id 0 again.
   0, or -1 when the library was not started. */
int T1_CloseLib(void);

/* Device resolution in dots per inch (72 after T1_InitLib); glyphs rendered
   afterwards use it. 0, or -1 for a resolution outside 1 to 10000. */
int T1_SetDeviceResolutions(double x_dpi, double y_dpi);

/* The id T1_AddFont gave this exact path since the library was started, or
   -1. */
int T1_FindFont(const char *path);

/* Registers a font file (PFB, PFA, or the cleartext and binary parts of an
   embedded font program) under a new id, or returns the id the path already
   has. -1 when the library is not started or the file cannot be opened. */
int T1_AddFont(const char *path);

/* Reads and checks the font program of an id: 0 when it can be used, -1
   for an unknown id or a file that is not a usable Type 1 program. */
int T1_LoadFont(int id);

/* Gives the font of a loaded id a new encoding: the glyph name of each of
   the 256 codes (a NULL entry or an unknown name: the code draws nothing).
   NULL gives it back its own encoding. The library keeps a copy. 0, or -1
   for an unknown or unloaded id. */
int T1_ReencodeFont(int id, char **encoding);

/* Advance width of a code through the font's encoding (its own or the one
   T1_ReencodeFont gave it), in 1/1000 of the font size; 0 for an unknown or
   unloaded font, an unencoded code or a glyph that cannot be read. */
int T1_GetCharWidth(int id, char code);

/* Renders a code through the font's encoding (as T1_GetCharWidth) at size
   points under the transform (NULL: identity) at the device resolution. The
   glyph stays valid until the next T1_SetChar or T1_CloseLib. NULL for an
   unknown or unloaded font, an unencoded code, a damaged glyph program, or a
   glyph wider or taller than 16384 pixels. */
GLYPH *T1_SetChar(int id, char code, double size, const T1_TMATRIX *transform);

#ifdef __cplusplus
}
#endif

#endif
