/*
 * Builds binary records in memory: each writer appends its value in little-endian byte order and
 * returns the builder, so fields chain as b.u16(x).u32(y); data() gives the bytes so far and
 * clear() starts over.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstring>

namespace exporting {

// Appends little-endian fields to a byte buffer, as the binary file formats store them.
class LeBytes {
public:
    LeBytes& u8(quint8 v) {
        data_.append(char(v));
        return *this;
    }
    LeBytes& u16(quint16 v) { return raw(qToLittleEndian(v)); }
    LeBytes& u32(quint32 v) { return raw(qToLittleEndian(v)); }
    LeBytes& u64(quint64 v) { return raw(qToLittleEndian(v)); }
    LeBytes& f64(double v) {
        quint64 bits;
        // memcpy takes the double's bits without breaking type aliasing; they then go out as a
        // little-endian 64-bit integer.
        std::memcpy(&bits, &v, sizeof bits);
        return u64(bits);
    }
    LeBytes& bytes(const QByteArray& b) {
        data_.append(b);
        return *this;
    }
    LeBytes& zeros(qsizetype n) {
        data_.append(n, '\0');
        return *this;
    }
    const QByteArray& data() const { return data_; }
    qsizetype size() const { return data_.size(); }
    void clear() { data_.clear(); }

private:
    template <typename T> LeBytes& raw(T v) {
        // v is already in little-endian order here, so its bytes are appended as they sit in
        // memory.
        data_.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    QByteArray data_;
};

} // namespace exporting
