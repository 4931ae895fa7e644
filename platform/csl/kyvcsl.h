/* kyvcsl: converts the images of a TIFF file into PDF, PostScript or TIFF pages.
 *
 * One process handles one probe or one image: create it, name the input, select an image, name
 * the output, give the placement, run it, destroy it. Every call returns a negative number on
 * failure and never throws; nothing is written to standard output or error. The negative
 * numbers name the stage that failed: -2 a bad argument, -3 a call before the one it needs,
 * -4 an input that cannot be read (damaged where it was read), -5 an image without any page
 * form (complex samples, LogLuv without SGILog compression, colour spaces a page has not...),
 * -6 the output file, -7 sizes beyond the library's memory limits, -8 anything unexpected.
 *
 * CSL_doProcess leaves a complete document at the output path every time it succeeds, and the
 * file as it was when it fails.
 *
 * Image size and orientation: CSL_getImageInfoIn and CSL_getImageResolution report the image as
 * it is meant to be seen. An Orientation tag of 5 to 8 exchanges width and height (and the two
 * resolutions); the page matrix turns or mirrors the stored samples, which stay as they are.
 *
 * Reduced forms. PDF and PostScript pages hold the samples as they are wherever they can:
 * unsigned integers of 1 to 16 bits, in grey, RGB, CMYK or palettes of up to 8-bit indexes.
 * Every other image that libtiff decodes gets the nearest form a page holds, by this rule:
 *   - floating-point samples (16, 24, 32 or 64 bits) map linearly to 16 bits: from
 *     SMinSampleValue to SMaxSampleValue when the file gives both, else from 0 to 1 when every
 *     finite sample lies in that range, else from the image's lowest to its highest finite
 *     sample; values beyond the range are clamped, not-a-number gives 0; an alpha sample always
 *     maps from 0 to 1;
 *   - signed integers are shifted to unsigned (the most negative value becomes 0);
 *   - integers deeper than 16 bits (24, 32, 64) keep their top 16 bits, after the shift when
 *     they are signed;
 *   - LogL and LogLuv (SGILog compression) go through libtiff's 8-bit conversion: grey or RGB;
 *   - palettes of indexes other than 1, 2, 4 or 8 bits (16-bit palettes) become RGB of their
 *     colour map entries (8-bit when every entry is below 256, else 16-bit).
 * Such a conversion succeeds and leaves a note (see CSL_getNotes). TIFF output copies every image
 * as it is.
 *
 * Messages. The reason of a failure and the notes are kept per thread, for the operator: one
 * line each, naming the input file, the image (counting from 1) and the cause, as in
 * "scan.tif, image 3: strip 12 is damaged (LZWDecode: ...)" (strips and tiles counting from 1). */
#ifndef KYVCSL_H
#define KYVCSL_H

#include <stdint.h>

#if defined(_WIN32)
#define CSL_API __declspec(dllexport)
#else
#define CSL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct CslProcessData* CslProcess;

/* File types of the file-name calls. */
enum { CSL_FILE_TIFF = 2, CSL_FILE_POSTSCRIPT = 9, CSL_FILE_PDF = 10 };
/* Compression of TIFF output: every image keeps its own compression. */
enum { CSL_COMPRESSION_KEEP = 4 };

/* Where an image goes on its page. 56 bytes; the layout crosses the library boundary. */
typedef struct CslPdfOptions {
    int32_t rotation; /* 0, or 90: a quarter turn counter-clockwise */
    int32_t filler;
    double pageWidth;  /* points */
    double pageHeight; /* points */
    double offsetX;    /* of the image's centre from the page's centre, points */
    double offsetY;    /* positive is upwards */
    double scaleX;     /* along the page's width, after the turn */
    double scaleY;     /* along the page's height, after the turn */
} CslPdfOptions;

CSL_API CslProcess _CSL_createProcessADT(int a, int b, int c);
CSL_API int CSL_destroyProcessADT(CslProcess* process);

CSL_API int CSL_setFileNameIn(CslProcess process, const char* path, int fileType, int z1, int z2,
                              int z3, int z4, int z5, int z6);
CSL_API int CSL_setBitDepthIn(CslProcess process, int bitDepth);
/* Of the selected image: height and width in pixels, bits per sample, samples per pixel, and the
 * TIFF photometric interpretation. Any pointer may be null. */
CSL_API int CSL_getImageInfoIn(CslProcess process, uint32_t* height, uint32_t* width,
                               uint32_t* bitsPerSample, uint32_t* samplesPerPixel,
                               uint32_t* photometric);
CSL_API int CSL_getNumberOfImagesIn(CslProcess process);
CSL_API int CSL_setImageToExtract(CslProcess process, int imageNumber);
/* Pixels per inch, rounded to whole numbers; 0 when the file gives none. */
CSL_API int CSL_getImageResolution(CslProcess process, uint32_t* x, uint32_t* y);
CSL_API int CSL_setImageResolution(CslProcess process, uint32_t x, uint32_t y);

CSL_API int CSL_setFileNameOut(CslProcess process, const char* path, int fileType, int flag);
CSL_API int CSL_setFileNameAppend(CslProcess process, const char* path, int fileType, int flag);
CSL_API int CSL_setCompressionType(CslProcess process, int compression);
CSL_API int CSL_setPdfOptions(CslProcess process, const CslPdfOptions* options);
/* PDF output only (other outputs leave them out). The document's title (UTF-8) with the producer
 * and the creation time (seconds since 1970, UTC) go into its Info dictionary and XMP metadata
 * with this process's page; later appends keep them. */
CSL_API int CSL_setDocumentInfo(CslProcess process, const char* title, int64_t creationTime);
/* PDF output only: this process's page gets a bookmark titled so (UTF-8) at the outline's end. */
CSL_API int CSL_setOutlineEntry(CslProcess process, const char* title);
CSL_API int CSL_doProcess(CslProcess process);

/* Reasons and notes are UTF-8, in the language the calling program set for LC_MESSAGES (gettext
 * domain "kyvcsl"), English without a catalogue for it; file names and libtiff's words as they are.
 * The reason of the last failure on the calling thread, "" when none since CSL_clearMessages. */
CSL_API const char* CSL_getLastMessage(void);
/* The reduced forms given since CSL_clearMessages on the calling thread, "" when none: one line
 * per file and cause, ending in a new line, as in "plot.tif, images 1-3, 7: 32-bit floating-point
 * samples reduced to 16 bits". */
CSL_API const char* CSL_getNotes(void);
CSL_API void CSL_clearMessages(void);

#ifdef __cplusplus
}
#endif

#endif
