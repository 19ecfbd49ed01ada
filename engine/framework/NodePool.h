#pragma once

#include <type_traits>

// A node of a LinkedList: previous, next and one small value.
template <class V>
struct ListNode {
    ListNode* previous;
    ListNode* next;
    V value;
};

// Hands out list nodes from blocks of 256. Nodes given back are reused last
// in, first out; blocks are freed only when the pool is destroyed, so once the
// pool has grown to its working size, list work never calls the allocator.
template <class V>
class NodePool {
    static_assert(std::is_trivially_copyable_v<V>, "list values are plain words");

public:
    using Node = ListNode<V>;
    static constexpr int nodesPerBlock = 256;

    NodePool() = default;
    ~NodePool() {
        while (blocks) {
            Block* previous = blocks->previous;
            delete blocks;
            blocks = previous;
        }
    }

    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // A node from the free list; a new block is added first when it is empty.
    Node* take() {
        if (!freeList) addBlock();
        Node* node = freeList;
        freeList = node->next;
        --freeNodes;
        return node;
    }

    // The node becomes the head of the free list; only its next field changes.
    void give(Node* node) {
        node->next = freeList;
        freeList = node;
        ++freeNodes;
    }

    // Gives back a chain first..last linked through next, count nodes long,
    // in one step: the chain goes in front of the free list in chain order.
    void giveChain(Node* first, Node* last, int count) {
        last->next = freeList;
        freeList = first;
        freeNodes += count;
    }

    // Adds blocks until at least count nodes are free, so that the next count
    // takes need no allocation.
    void reserve(int count) {
        while (freeNodes < count) addBlock();
    }

    int blockCount() const { return blockTotal; }
    int freeCount() const { return freeNodes; }

private:
    struct Block {
        Block* previous;
        Node nodes[nodesPerBlock];
    };

    // The block's nodes go in front of the free list in address order, so the
    // first node of the block is handed out first.
    void addBlock() {
        Block* block = new Block;
        block->previous = blocks;
        blocks = block;
        ++blockTotal;
        for (int i = 0; i < nodesPerBlock - 1; ++i) block->nodes[i].next = &block->nodes[i + 1];
        block->nodes[nodesPerBlock - 1].next = freeList;
        freeList = &block->nodes[0];
        freeNodes += nodesPerBlock;
    }

    Node* freeList = nullptr;
    Block* blocks = nullptr;
    int blockTotal = 0;
    int freeNodes = 0;
};
