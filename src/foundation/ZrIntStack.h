#pragma once

/// A small fixed stack of ints for the formula evaluators' operator stacks.
/// Popping an empty stack yields 0, which callers use as an empty mark.
class ZrIntStack
{
public:
    /// The evaluators reserve room for 199 values.
    static constexpr int capacity = 199;

    void clear() { count = 0; }
    /// Stores the value above the top; a full stack keeps its values and
    /// returns false.
    bool push(int value)
    {
        if (count >= capacity)
            return false;
        values[count++] = value;
        return true;
    }
    /// The most recently pushed value, or 0 (count unchanged) when empty.
    int pop() { return count > 0 ? values[--count] : 0; }
    int size() const { return count; }

private:
    int count = 0;
    int values[capacity] = {};
};
