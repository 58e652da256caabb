#pragma once

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <utility>

// Big-endian numbers of a font table read by offset; an offset past the end
// reads as zero and marks the reader, so that a damaged table is noticed once
// rather than checked at every read.
class SfntReader {
public:
    explicit SfntReader(QByteArray table) : table_(std::move(table)) {}

    bool Empty() const { return table_.isEmpty(); }
    bool Damaged() const { return damaged_; }
    qsizetype Size() const { return table_.size(); }

    std::uint32_t U8(qsizetype at) const { return Byte(at); }
    std::uint32_t U16(qsizetype at) const { return Byte(at) << 8 | Byte(at + 1); }
    std::int32_t S16(qsizetype at) const { return std::int16_t(U16(at)); }
    std::uint32_t U32(qsizetype at) const { return U16(at) << 16 | U16(at + 2); }

private:
    std::uint32_t Byte(qsizetype at) const
    {
        if (at < 0 || at >= table_.size()) {
            damaged_ = true;
            return 0;
        }
        return std::uint8_t(table_.at(at));
    }

    QByteArray table_;
    mutable bool damaged_ = false;
};

// A table of a face. Within a FaceTables scope each table is read from the
// font once: fitting a window's boxes reads the same few tables of one face
// for each box, half a megabyte of them for Noto CJK, which is not kept after.
QByteArray FaceTable(const QRawFont& face, const char* tag);

class FaceTables {
public:
    FaceTables();
    ~FaceTables();
    FaceTables(const FaceTables&) = delete;
    FaceTables& operator=(const FaceTables&) = delete;
    FaceTables(FaceTables&&) = delete;
    FaceTables& operator=(FaceTables&&) = delete;

private:
    friend QByteArray FaceTable(const QRawFont& face, const char* tag);
    FaceTables* outer_;
    QHash<QString, QByteArray> read_;
};
