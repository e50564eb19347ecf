// TPolygon32: outlines held as lines of 16.16 points, with the unit normals of their edges.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Fixed.h"
#include "imaging/ThreadPersistent.h"

namespace mosaro {

using TArrayOfFixedPoint = std::vector<TFixedPoint>;
using TArrayOfArrayOfFixedPoint = std::vector<TArrayOfFixedPoint>;

class TPolygon32 : public TThreadPersistent {
public:
    // A new polygon holds one empty line.
    TPolygon32();

    std::string ClassName() const override { return "TPolygon32"; }

    // Appends P to the last line and drops the normals.
    void Add(const TFixedPoint& P);
    // Starts a new, empty line and drops the normals.
    void NewLine();
    // Empties points and normals, leaving one empty line.
    void Clear();
    // Drops the normals, so that the next BuildNormals recomputes them.
    void ClearNormals() { normals_.clear(); }

    // Computes one unit normal per point (the edge leaving the point turned a quarter turn),
    // unless normals are already held. Normals has one entry per line of Points afterwards.
    void BuildNormals();

    // Copies Antialiased, Closed and FillMode.
    virtual void CopyPropertiesTo(TPolygon32& dst) const;

    const TArrayOfArrayOfFixedPoint& Points() const { return points_; }
    const TArrayOfArrayOfFixedPoint& Normals() const { return normals_; }

    bool Antialiased = false;
    bool Closed = true;
    uint8_t FillMode = 0;

protected:
    void AssignTo(TPersistent& dest) const override;

private:
    TArrayOfArrayOfFixedPoint normals_;
    TArrayOfArrayOfFixedPoint points_;
};

}  // namespace mosaro
