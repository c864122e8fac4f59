// The PNG and TIFF predictors alone: parameter bytes (predictor, columns,
// colours, bits), then the raw rows they undo.
#include "FilterChecks.h"
#include "RowPredictor.h"

namespace {

// A filter whose own output is its source's bytes, read through the
// predictor as Flate and LZW read theirs.
class PredictedSource : public FilterDecoder {
 public:
  PredictedSource(FilterDecoder* source, const PredictorParams& p)
      : source_(source), predictor_(this, p.predictor, p.columns, p.colours, p.bits) {}
  void Reset() override {
    source_->Reset();
    predictor_.Reset();
  }
  int GetChar() override { return predictor_.IsValid() ? predictor_.GetChar() : -1; }
  int LookChar() override { return predictor_.IsValid() ? predictor_.LookChar() : -1; }
  int GetRawChar() override { return source_->GetChar(); }
  bool IsBinary(bool) override { return true; }
  FilterDecoder* GetBaseStream() override { return source_; }

 private:
  FilterDecoder* source_;
  RowPredictor predictor_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const PredictorParams p = ReadPredictorParams(in);
  MemorySource source(in.data(), int(in.size()));
  PredictedSource decoder(&source, p);
  CheckDecoder(decoder, size % 8 == 1);
  return 0;
}
