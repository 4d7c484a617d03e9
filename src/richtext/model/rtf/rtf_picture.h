#pragma once

#include <QBuffer>

#include <cstdint>

namespace dv {

// Kinds of picture data a picture group announces.
enum TDVRTFPictureKind : uint8_t {
    rtf_pk_EnhancedMetafile = 0, // emfblip
    rtf_pk_PNG = 1,              // pngblip
    rtf_pk_JPEG = 2,             // jpegblip
    rtf_pk_MacPict = 3,          // macpict
    rtf_pk_PMMetafile = 4,       // pmmetafile
    rtf_pk_WindowsMetafile = 5,  // wmetafile
    rtf_pk_DIBitmap = 6,         // dibitmap
    rtf_pk_Bitmap = 7,           // wbitmap (device-dependent)
};

// One picture group as read: what it says about the picture and its bytes. The reader makes one per
// picture group while the consumer takes pictures.
class TDVRTFPicture
{
public:
    TDVRTFPicture() { Data.open(QIODevice::ReadWrite); }
    TDVRTFPicture(const TDVRTFPicture &) = delete;
    TDVRTFPicture &operator=(const TDVRTFPicture &) = delete;

    uint8_t Kind = rtf_pk_EnhancedMetafile;
    int32_t MetafileMapMode = 0; // 1..8 for a Windows metafile
    // Pixels for bitmaps, hundredths of a millimetre for metafiles.
    int32_t SourceWidth = 0;
    int32_t SourceHeight = 0;
    int32_t GoalWidth = 0; // twips
    int32_t GoalHeight = 0;
    int32_t ScaleX = 100; // percent, handed over as read
    int32_t ScaleY = 100;
    int32_t WidthBytes = 0;
    int32_t BitsPerPixel = 1;
    int32_t Planes = 1;
    bool MetafileWithBitmap = false;
    bool FromShpPict = false; // the group lies directly in a shppict group
    // The data held a character that is no hexadecimal digit: the picture cannot be shown.
    bool Damaged = false;
    QBuffer Data; // the picture's bytes; rewound before the consumer sees it
    // The size to show the picture at, in pixels; 0 when the group gives none.
    int32_t DisplayWidth = 0;
    int32_t DisplayHeight = 0;
};

enum TDVRTFObjectType : uint8_t {
    rtf_ot_Embedded = 0,     // objemb
    rtf_ot_Link = 1,         // objlink
    rtf_ot_AutoLink = 2,     // objautlink
    rtf_ot_Subscriber = 3,   // objsub
    rtf_ot_Publisher = 4,    // objpub
    rtf_ot_IconEmbedded = 5, // objicemb
    rtf_ot_HTML = 6,         // objhtml
    rtf_ot_Control = 7,      // objocx
};

// One object group as read: its type, size (twips) and data bytes.
class TDVRTFObject
{
public:
    TDVRTFObject() { Data.open(QIODevice::ReadWrite); }
    TDVRTFObject(const TDVRTFObject &) = delete;
    TDVRTFObject &operator=(const TDVRTFObject &) = delete;

    int32_t ObjectType = rtf_ot_Embedded;
    QBuffer Data;
    int32_t Width = 0;
    int32_t Height = 0;
};

} // namespace dv
