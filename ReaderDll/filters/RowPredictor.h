// Undoes PNG (10..15) and TIFF (2) prediction row by row over the raw
// output of the filter that owns it (read with the owner's GetRawChar).
#pragma once

class FilterDecoder;

class RowPredictor {
 public:
  RowPredictor(FilterDecoder* owner, int predictor, int columns, int colours, int bits);
  ~RowPredictor();
  RowPredictor(const RowPredictor&) = delete;
  RowPredictor& operator=(const RowPredictor&) = delete;

  // False for parameters out of range; such a predictor delivers nothing.
  bool IsValid() const { return row_ != nullptr; }
  // Forgets the current and the previous row (the owner starts over).
  void Reset();
  int GetChar();
  int LookChar();

 private:
  bool NextRow();
  void UndoTiff();

  FilterDecoder* owner_;
  int predictor_;
  int colours_;
  int bits_;
  int valuesPerRow_ = 0;
  int bytesPerPixel_ = 0;
  int rowBytes_ = 0;
  unsigned char* row_ = nullptr;  // owned; holds the previous row between rows
  int readIndex_ = 0;
};
