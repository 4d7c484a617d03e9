#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <functional>
#include <stdexcept>

class QObject;

namespace bv {

// Raised when a block cannot be compressed or a block stream cannot be restored.
class ECompressionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A reversible transformation of a byte stream with progress reports.
class TDataProcessAlgo
{
public:
    // Receives the owner given to the constructor and a whole percentage.
    using TProgressEvent = std::function<void(QObject *sender, int percent)>;

    explicit TDataProcessAlgo(QObject *owner = nullptr) : FOwner(owner) {}
    virtual ~TDataProcessAlgo() = default;

    // Transforms all of source and returns the result.
    virtual QByteArray Process(QByteArrayView source) = 0;
    // Restores what Process produced; throws when the input is damaged.
    virtual QByteArray Unprocess(QByteArrayView source) = 0;

    QObject *Owner() const { return FOwner; }

    TProgressEvent OnProcessProgress;
    TProgressEvent OnUnprocessProgress;

protected:
    void ProcessProgress(qint64 done, qint64 count) const;
    void UnprocessProgress(qint64 done, qint64 count) const;

private:
    QObject *FOwner;
};

// A data process that compresses and knows a compression level.
class TCompressAlgo : public TDataProcessAlgo
{
public:
    using TDataProcessAlgo::TDataProcessAlgo;

    virtual void SetLevel(int level);
    virtual int GetLevel() const;
};

// The block compression stream: the input is cut into blocks of BlockSize bytes, each written
// as a signed little-endian int32 L and |L| bytes. L > 0: a zlib stream of the block;
// L < 0: the block stored as it is, because compression did not make it smaller.
class TCompAlgo_Zip : public TCompressAlgo
{
public:
    static constexpr int BlockSize = 65536;

    using TCompressAlgo::TCompressAlgo;

    QByteArray Process(QByteArrayView source) override;
    QByteArray Unprocess(QByteArrayView source) override;
    void SetLevel(int level) override;
    int GetLevel() const override;

    // The zlib level that a compression level selects: 0 best, 1 zlib's default, 2 medium, 3 fastest.
    static int ZipLevel(int level);

private:
    uint8_t FLevel = 1;
};

} // namespace bv
