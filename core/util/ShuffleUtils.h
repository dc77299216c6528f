#pragma once
// Random picks and in-place shuffles drawing from the shared generator.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

class ShuffleUtils {
 public:
  // The element at a random index in [0, count). The sequence must not be empty.
  template <class T>
  static T& PickRandom(std::vector<T>& list) {
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  template <class T>
  static const T& PickRandom(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  template <class T, std::size_t N>
  static T& PickRandom(T (&array)[N]) {
    return array[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(N)))];
  }

  // For each index i in increasing order, swaps element i with one drawn from the
  // whole sequence. This is deliberately not Fisher-Yates: the order it gives is
  // what stored and replayed results depend on, and it makes exactly count draws.
  template <class T>
  static void ShuffleList(std::vector<T>& list) {
    shuffle(list.data(), list.size());
  }
  template <class T, std::size_t N>
  static void ShuffleArray(T (&array)[N]) {
    shuffle(array, N);
  }
  template <class T>
  static void ShuffleArray(std::vector<T>& array) {
    shuffle(array.data(), array.size());
  }

 private:
  template <class T>
  static void shuffle(T* items, std::size_t count) {
    const int n = static_cast<int>(count);
    for (int i = 0; i < n; ++i) {
      const int j = engine::Random::Range(0, n);
      using std::swap;
      swap(items[i], items[j]);
    }
  }
};
